#ifndef MODEL_MORSALTSETTINGS_H
#define MODEL_MORSALTSETTINGS_H

#include <iosfwd>
#include <string>

#include "base/Parameter.h"
#include "base/Path.h"

namespace MORVENA {

/*! The salt options of a project: salt database and species, the solver's
    extra salt outputs and the switches and factor of the salt transport
    model. Stored as the sub-section "SALT_SETTINGS" of the "[INIT]" section.

    Text form (indentation n, keys at n + 2, keyword column 24):

        [SALT_SETTINGS]
          SALT_DATABASE            = $(SALT_DIR)/salts.sdb   (only when set)
          SALT_SPECIES_IDS         = ...                     (only when set)
          USE_EXTRA_SALT_OUTPUT    = no
          USE_OVERSATURATION       = no
          USE_DENSITY              = yes
          FLOW_RESISTANCE_FACTOR   = 0

    The Pitzer switch and the extra parameter have no text form.
*/
class MorSaltSettings {
public:
    /*! Constructs the members and calls clear(). */
    MorSaltSettings();

    /*! Reads the lines of the sub-section (without its header; blank lines
        and comments already removed). Keys that do not occur keep their
        values. Every error of a line is first sent as an error message and
        then ends the read with ZBL::Exception "Error reading salt specific
        solver data!" at "[MorSaltSettings::read]"; values read from earlier
        lines stay set. Unknown keys are warned about and skipped. */
    void read(const std::string & data);

    /*! Writes the sub-section with \a indent blanks before its header.
        Errors (of the stream's exception mask, for instance) are passed on. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Empty database and species, density and the Pitzer switch on, all
        other switches off, factor 0, extra parameter emptied. */
    void clear();

    /*! The salt database file (".sdb"); may begin with a placeholder. */
    ZBL::Path       saltDatabase;
    /*! The species string that selects dissolved and solid species, as the
        user entered it. */
    std::string     speciesDefinition;
    /*! The solver also writes its predefined salt output files. */
    bool            useExtraSaltOutput;
    /*! The solution's density and its effect on moisture storage and
        transport are calculated. */
    bool            useDensity;
    /*! Factor f of the relative viscosity correction 1 - f*m (m: molality
        in mol per kg of water); usual values lie between 0 and 0.05. */
    double          flowResistanceFactor;
    /*! The Pitzer model is used for the density also in the single-salt
        model. Set by the salt options dialog; not stored in the file. */
    bool            usePitzerDensitySingleSalt;
    /*! The solver allows oversaturated salt solutions. */
    bool            useOversaturation;
    /*! A further parameter, copied with the settings; not stored in the file. */
    ZBL::Parameter  extraParameter;
};

} // namespace MORVENA

#endif // MODEL_MORSALTSETTINGS_H
