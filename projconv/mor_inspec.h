#ifndef PROJCONV_MOR_INSPEC_H
#define PROJCONV_MOR_INSPEC_H

// The conditions of an old project (the SPEC part): climate, boundary,
// initial, field and contact conditions with their kinds, settings,
// parameters and climate references.

#include <string>
#include <vector>

#include "projconv/lib_keywords.h"
#include "projconv/lib_lists.h"
#include "projconv/lib_read.h"
#include "projconv/lib_vect.h"
#include "projconv/mor_remodo.h"

namespace projconv {

/*! Number of climate kinds, and so of climate reference slots. */
const int NUM_CLIMA_KINDS = 33;

/*! The sections of the conditions file, in reading order. */
enum CondSection { SEC_CLIMA, SEC_BOUND, SEC_INIT, SEC_FIELD, SEC_KONTC, NUM_COND_SECTIONS };

/*! Climate kind codes the readers and writers name. */
enum ClimaKind {
    CK_WATCONT = 0, CK_PREHEAD = 1, CK_WATFLUX = 2, CK_NORRAIN = 3, CK_HORRAIN = 4, CK_WINDDIR = 5,
    CK_WINDVEL = 6, CK_RELHUM = 7, CK_TEMPER = 8, CK_SALMASS = 10, CK_SALCMOL = 11, CK_HEATFLUX = 13,
    CK_VAPFLUX = 14, CK_VAPPRESS = 15, CK_SHWRAD = 16, CK_DIRRAD = 17, CK_DIFRAD = 18, CK_LOWRAD = 19,
    CK_GRNDEMISS = 20, CK_SKYEMISS = 21, CK_CLOUDCOV = 22, CK_FLOWRATE = 23, CK_AIRFLOWRATE = 24,
    CK_GASPRESS = 25, CK_WATSOURCE = 26, CK_AIRPROD = 27, CK_SALPROD = 28, CK_ENESOURCE = 29,
    CK_TEMPDIFF = 31, CK_CVAPDIFF = 32
};

/*! Boundary kinds. */
enum BoundKind { BK_HEATCOND, BK_VAPDIFF, BK_SHWRAD, BK_RAIN, BK_WATCONTC, BK_LOWRAD, BK_AIRPRESS, BK_SALTDIFF };
/*! Field kinds. */
enum FieldKind { FK_WATSOURCE, FK_AIRSOURCE, FK_SALSOURCE, FK_ENESOURCE, FK_AIRFLUX, FK_CROSSAIR, FK_VAPCHANGE,
                 FK_LW_RADIATION };
/*! Contact kinds. */
enum KontcKind { KK_WATCOND, KK_WATDIFF, KK_VAPDIFF, KK_AIRPERM, KK_SALDIFF, KK_SALDISP, KK_THECOND };

/*! The head every condition record begins with. */
struct CondRecord {
    KeywordPtr  kindCode;   ///< The kind; its word is the kind's name in the current language.
    std::string typeText;   ///< The kind's name; the version-5 TYPE word once the writer set it.
    std::string name;

    int kind() const { return kindCode ? kindCode->value : -1; }
    /*! Whether \a word is the kind's name in any language. */
    bool kindNamed(const std::string & word) const;
};

struct ClimaCondRecord : CondRecord {
    std::string standardUnit;
    KeywordPtr  course;
    PARAMETER   para[10];
    double      minimum = 0, maximum = 0;
    std::string dataFile;
    bool        added = false;  ///< Made from a value given in place of a name.
};

using ClimaRefs = ClimaCondRecord * [NUM_CLIMA_KINDS];

struct BoundCondRecord : CondRecord {
    std::string wallName;
    PARAMETER   startTime, endTime;
    KeywordPtr  setting;
    PARAMETER   coefficient, parameter1, rainCoeff, minRainTemp, minRainFlux, absorptivity, emissivity,
                groundReflectivity, latitude, ownOrientation, ownInclination, ownWall;
    int         SubCase = 0;
    ClimaRefs   climaRefs = {};

    int settingValue() const { return setting ? setting->value : -1; }
};

struct InitCondRecord : CondRecord {
    KeywordPtr  setting;
    std::string unit;
    VectorPtr   value;
};

struct FieldCondRecord : CondRecord {
    PARAMETER   startTime, endTime;
    KeywordPtr  setting;
    ClimaRefs   climaRefs = {};
    PARAMETER   side[4];        ///< Air flux over the left, right, top and bottom side.
    PARAMETER   parameter5, switchValue, direction, emiss1, emiss2;
};

struct KontcCondRecord : CondRecord {
    PARAMETER   startTime, endTime;
    std::string unit;
    PARAMETER   resistance;
};

/*! Kind names (three languages and unit) and parameter names of a section. */
struct CondTables {
    std::vector<ConstantRecord> kinds;
    std::vector<ConstantRecord> params;
    Keys paramKeys(int i) const;
    Keys kindKeys(int i) const;
};

struct SPEC {
    int                         addedClimaCount = 0;
    CondTables                  tables[NUM_COND_SECTIONS];
    ListPtr<ClimaCondRecord>    climaList;
    ListPtr<BoundCondRecord>    boundList;
    PARAMETER                   WallInclination, WallOrientation;
    ListPtr<InitCondRecord>     initList;
    ListPtr<FieldCondRecord>    fieldList;
    ListPtr<KontcCondRecord>    kontcList;
    std::string                 recordKeyword[NUM_COND_SECTIONS];  ///< In the current language, for notes.
};

/*! The records of \a list in order (none for a null list). */
template <typename T>
std::vector<T *> records(const ListPtr<T> & list) {
    std::vector<T *> v;
    if (list)
        for (ListNode<T> * p = list->Head; p != nullptr; p = p->Next)
            if (p->Data)
                v.push_back(p->Data.get());
    return v;
}

/*! Reads the conditions file \a f into a new record. */
std::unique_ptr<SPEC> InitSpecData(ProjectData & pd, InputFile & f);

/*! Sets unit, minimum and maximum of climate kind \a code. */
void SetClimaCondStandards(ClimaCondRecord & rec, int code);

/*! Reads one climate reference of kind \a climaKind (after its keyword when
    \a keyword is set) into \a refs. */
void AssignClimaCond(ProjectData & pd, InputFile & f, bool keyword, int climaKind, SPEC & spec, ClimaRefs & refs);

} // namespace projconv

#endif // PROJCONV_MOR_INSPEC_H
