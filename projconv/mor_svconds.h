#ifndef PROJCONV_MOR_SVCONDS_H
#define PROJCONV_MOR_SVCONDS_H

// Writing the converted conditions: one block of keyword lines per
// condition, the wall data of radiation conditions, and the notes of the
// conditions that have no version-5 form.

#include <ostream>

#include "projconv/mor_inspec.h"
#include "projconv/mor_parts.h"

namespace projconv {

struct DISC;

/*! The version-5 TYPE word of \a code in section \a section; a word
    beginning with ";" has no version-5 form. */
const char * conditionTypeWord(CondSection section, int code);

/*! A note line: tab, \a text, tab, record keyword, tab, TYPE word without
    its ";", tab, name. */
std::string conditionNote(const std::string & text, const std::string & recordKeyword, const CondRecord & rec);

/*! One line of a wall: \a label and the value of \a p; a value that is not
    given is left out (the project reader refuses "not specified"), with a
    line in \a notes when given. */
void SaveWallValue(std::ostream & out, NoteList * notes, const std::string & wall, const char * label, PARAMETER & p);
void writeClimaRef(std::ostream & out, const ClimaCondRecord * ref);
/*! Gives \a rec its wall name and writes its own wall; a wall value that
    is not given is left out, with a line in \a notes when given. */
int SaveWallData(const SPEC & spec, std::ostream & out, BoundCondRecord * rec, PARAMETER & latitude,
                 NoteList * notes = nullptr);
/*! The path a calculation opens for the climate data file \a name of an old
    project in \a projectDirectory. */
std::string climateDataPath(const std::string & name, const std::string & projectDirectory);
/*! Writes the climate condition \a rec. A data file named relative to the
    old project (\a projectDirectory) is written under the project folder's
    placeholder, so that a run finds it wherever it is started; a data file
    that is not there is noted. */
int SaveClimaCond(std::ostream & out, NoteList & notes, ClimaCondRecord * rec, const std::string & recordKeyword,
                  const std::string & projectDirectory = std::string());
int SaveBoundCond(std::ostream & out, NoteList & notes, BoundCondRecord * rec, DISC * disc,
                  const std::string & recordKeyword);
int SaveInitCond(std::ostream & out, NoteList & notes, InitCondRecord * rec, const std::string & recordKeyword);
int SaveFieldCond(std::ostream & out, NoteList & notes, FieldCondRecord * rec, const std::string & recordKeyword);
int SaveKontcCond(std::ostream & out, NoteList & notes, KontcCondRecord * rec, const std::string & recordKeyword);

} // namespace projconv

#endif // PROJCONV_MOR_SVCONDS_H
