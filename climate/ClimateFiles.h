#ifndef CLIMATE_CLIMATEFILES_H
#define CLIMATE_CLIMATEFILES_H

#include <string>
#include <vector>

/*! Reading and writing of the climate data files of the package.

    A climate data series is two parallel vectors: the time points in seconds
    counted from day 0, 00:00:00, and the values in the unit the file names.
    The quantity keyword (e.g. "TEMPER") and the unit name (e.g. "C") are
    passed as texts; these functions neither interpret them nor convert
    units, that is the caller's business.

    The readers report failures through a false result and an error text and
    throw nothing of their own; write_CCD() and compress() throw
    std::runtime_error.
*/

/*! Reads a CCD climate data file.

    CCD file: optional comment lines ("#" as first character) and blank lines,
    then a header line with quantity keyword and unit, then data lines
    "day hh:mm:ss value" (colons count as white space, text after a "#" is a
    comment). Time points must not decrease. A value must be a finite
    number: "nan", "inf", "1.#QNAN" or the old runtime library's "1.#INF",
    "1.#IND" and "1.#SNAN" (whose "#" begins no comment) fail as a line that
    cannot be read.

    \param path       The file to read.
    \param timePoints Replaced by the time points in seconds (cleared once a header line was read).
    \param values     Replaced by the values, same length as \a timePoints.
    \param quantity   Set to the first word of the header line.
    \param unit       Set to the second word of the header line.
    \param comment    The comment block (lines joined by line feeds) is appended.
    \param errmsg     Set to the message of the first failure; unchanged on success.
    \return True when the whole file was read.
*/
bool read_CCD(const std::string & path,
              std::vector<double> & timePoints,
              std::vector<double> & values,
              std::string & quantity,
              std::string & unit,
              std::string & comment,
              std::string & errmsg);

/*! Writes a CCD climate data file in its canonical form.

    The comment is wrapped into lines "# ..." of at most 77 characters of text
    (unless a single word is longer), followed by an empty line; then the header
    line (quantity, three blanks, unit) and an empty line; then one data line
    per whole second of time (the first time point of each second wins,
    fractions of a second are dropped).

    The file is written to a temporary file beside \a path and renamed over
    \a path on success: an existing file is replaced only by a complete new one.

    Throws std::runtime_error "[write_CCD]  Invalid data for writing CCD file '<path>'!"
    when the vectors are empty or differ in length, quantity or unit is empty,
    a time point is negative, not finite or beyond the range of the format,
    or a value is not finite (the reader would refuse the file);
    "[write_CCD]  Could not write CCD file '<path>'!" when the file cannot be
    created; "[write_CCD]  Error writing CCD file '<path>'!" when writing fails.
*/
void write_CCD(const std::string & path,
               const std::vector<double> & timePoints,
               const std::vector<double> & values,
               const std::string & quantity,
               const std::string & unit,
               const std::string & comment);

/*! Reads a CLI climate file (the format of the previous major version).

    The header keywords "ClimaCond", "IO_Unit", "TimeFormat", "Usage",
    optionally "Comment", and "Data" are found by their first occurrence
    anywhere in a line; the value is the second word of that line. The data
    section follows the first line that contains "Data=".

    \param usage   Set to the value of "Usage".
    \param comment Set only when a "Comment" line exists.
    \return True when the file was read. On failure \a errmsg holds the reason.
*/
bool read_CLI(const std::string & path,
              std::vector<double> & timePoints,
              std::vector<double> & values,
              std::string & quantity,
              std::string & unit,
              std::string & usage,
              std::string & comment,
              std::string & errmsg);

/*! Data-section readers of read_CLI(), one per time format.
    They open \a path again, skip up to the first line containing "Data=" and
    append one time point (seconds) and one value per data line; lines whose
    time cannot be read are skipped. Return false at the first line that holds
    a time but no readable value (a value that is no finite number counts as
    unreadable), or a time that is no finite number; \a failedLine (when given) then receives that
    line's number (counted from 1). */
bool read_CLI_data_FULL(const std::string & path, std::vector<double> & timePoints,
                        std::vector<double> & values, unsigned int * failedLine = nullptr);
bool read_CLI_data_SEC(const std::string & path, std::vector<double> & timePoints,
                       std::vector<double> & values, unsigned int * failedLine = nullptr);
bool read_CLI_data_MIN(const std::string & path, std::vector<double> & timePoints,
                       std::vector<double> & values, unsigned int * failedLine = nullptr);
bool read_CLI_data_HOURS(const std::string & path, std::vector<double> & timePoints,
                         std::vector<double> & values, unsigned int * failedLine = nullptr);
bool read_CLI_data_DAYS(const std::string & path, std::vector<double> & timePoints,
                        std::vector<double> & values, unsigned int * failedLine = nullptr);

/*! Reads a climate data file by its extension: "ccd" (any case) with
    read_CCD(), "cli" with read_CLI(). The extension is the text after the last
    "." of the whole path text.
    \return True when the file was read; on failure \a errmsg holds the reason.
*/
bool read_climate_file(const std::string & path,
                       std::vector<double> & timePoints,
                       std::vector<double> & values,
                       std::string & quantity,
                       std::string & unit,
                       std::string & errmsg);

/*! Thins a series: of every run of equal consecutive values only the first
    and the last point are kept, so the piecewise-linear course is unchanged.
    With fewer than three time points nothing changes.
    Throws std::runtime_error "[compress]  Size mismatch of timepoint and value vectors!"
    when the vectors differ in length. */
void compress(std::vector<double> & timePoints, std::vector<double> & values);

#endif // CLIMATE_CLIMATEFILES_H
