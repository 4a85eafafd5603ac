#ifndef MATERIALS_MATERIAL_H
#define MATERIALS_MATERIAL_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Parameter.h"
#include "base/Path.h"

#include "materials/AirTransport.h"
#include "materials/MaterialIdentification.h"
#include "materials/MeasuredData.h"
#include "materials/MoistureStorage.h"
#include "materials/MoistureTransport.h"
#include "materials/ThermalStorage.h"
#include "materials/ThermalTransport.h"
#include "materials/VaporContactResistanceModel.h"

namespace MM {

/*! One building material: its identification, base parameters, storage and
    transport functions for up to three material directions (U, V, W), and
    the material file ".m6" in which it is stored.

    The material file is a 16-byte header ("Q6MA", "ZIZ!" and the version as
    two words of readable digits), a line feed and keyword sections as text.
    Files of earlier versions (text without header) are read too; writing
    always produces the current version 6.1.

    Members are public: the editors and the solver read and change them
    directly. The class is copied whole.
*/
class Material {
public:
    /*! Storage base parameters (keyword list Material::ParaStorage). */
    enum ParaStorage {
        MP_RHO, MP_CE, MP_THETA_POR, MP_THETA_EFF, MP_THETA_CAP, MP_THETA_LIM_HYG, MP_THETA_80,
        NUM_PARA_STORAGE
    };
    /*! Transport base parameters (keyword list Material::ParaTransport). The
        parameter k of direction d (0 U, 1 V, 2 W) is entry 7*d + k. */
    enum ParaTransport {
        MP_LAMBDA, MP_AW, MP_MEW, MP_SD, MP_KLEFF, MP_DLEFF, MP_KG,
        MP_LAMBDA_V, MP_AW_V, MP_MEW_V, MP_SD_V, MP_KLEFF_V, MP_DLEFF_V, MP_KG_V,
        MP_LAMBDA_W, MP_AW_W, MP_MEW_W, MP_SD_W, MP_KLEFF_W, MP_DLEFF_W, MP_KG_W,
        MP_LAMBDA_DESIGN,
        NUM_PARA_TRANSPORT
    };
    /*! Mechanical base parameters (keyword list Material::ParaMechanical). The
        parameter k of direction d is entry 3*d + k. */
    enum ParaMechanical {
        MP_ALPHA, MP_BETA_THETA_L, MP_BETA_THETA_L2,
        MP_ALPHA_V, MP_BETA_THETA_L_V, MP_BETA_THETA_L2_V,
        MP_ALPHA_W, MP_BETA_THETA_L_W, MP_BETA_THETA_L2_W,
        NUM_PARA_MECHANICAL
    };
    /*! Sections of the current file version (keyword list Material::Sections). */
    enum Sections {
        S_IDENTIFICATION, S_STORAGE_BASE_PARAMETERS, S_TRANSPORT_BASE_PARAMETERS,
        S_MECHANICAL_BASE_PARAMETERS, S_THERMAL_STORAGE, S_MOISTURE_STORAGE,
        S_MOISTURE_TRANSPORT, S_HEAT_TRANSPORT, S_AIR_TRANSPORT,
        S_MOISTURE_TRANSPORT_V, S_HEAT_TRANSPORT_V, S_AIR_TRANSPORT_V,
        S_MOISTURE_TRANSPORT_W, S_HEAT_TRANSPORT_W, S_AIR_TRANSPORT_W,
        S_MEASURED_DATA, S_VAPOR_CONTACT_RESISTANCE,
        NUM_SECTIONS
    };
    /*! Sections of files before version 6 (keyword list Material::SectionsPreV6). */
    enum SectionsPreV6 {
        SV5_MATERIAL, SV5_IDENTIFICATION, SV5_GENERAL, SV5_MRC, SV5_MOISTTRANS, SV5_HEATTRANS,
        SV5_AIRTRANS, SV5_PARAMETER, SV5_PCMMATERIAL,
        NUM_SECTIONS_PRE_V6
    };

    /*! Direction count code after clear: no direction read. */
    static const int DIRECTIONS_NOT_READ = 3;

    Material();
    virtual ~Material();

    /*! Resets every member (the identification keeps its colour). */
    void clear();

    /*! Clears the material and reads the material file at \a fname (a path
        without placeholders). Throws ZBL::Exception. */
    void read(const ZBL::Path & fname);

    /*! Writes the material as a version-6 text file. The file gets the
        extension "m6" and becomes the material's file path. The file is
        written beside the target and replaces it only when complete. The
        binary material form is not supported: \a binary true is refused.
        Throws ZBL::Exception. */
    void write(const ZBL::Path & fname, bool binary = false);

    /*! Reads the sections of a material from a text (a material embedded in
        a project file); \a preV6 selects the section list of files before
        version 6. The material is not cleared first: each member that a
        section feeds is replaced. Throws ZBL::Exception. */
    void readASCII(const std::string & data, bool preV6 = false);
    /*! The same from a text stream. */
    void readASCII(std::istream & in, bool preV6 = false);
    /*! The same from the lines of a file. */
    void readASCII(const std::vector<std::string> & lines, bool preV6 = false);

    /*! Writes all sections as text, each header preceded by \a indent
        blanks. \a writeEmpty writes empty and unset entries too. A failure of
        a section leaves the stream in the failed state. */
    void writeASCII(std::ostream & out, unsigned int indent, bool writeEmpty);
    /*! The same into a text. Throws ZBL::Exception when a section cannot be
        written. */
    std::string writeASCII(unsigned int indent, bool writeEmpty);

    /*! Reads one base parameter line ("keyword = value unit"). */
    void readASCIIParameterFromLine(const std::string & line);
    /*! Reads every line of a text with readASCIIParameterFromLine(). */
    void readASCIIParameters(const std::string & data);
    /*! Reads every line with readASCIIParameterFromLine(). */
    void readASCIIParameters(const std::vector<std::string> & lines);
    /*! Writes the three base parameter sections (sections without a given
        parameter only with \a writeEmpty). */
    void writeASCIIParameters(std::ostream & out, unsigned int indent, bool writeEmpty) const;

    /*! Bits of the balance-equation flags. */
    enum BalanceEquation {
        BE_ENERGY = 1,      ///< heat conduction in every direction in use
        BE_VAPOR  = 2,      ///< vapour transport of the moisture balance
        BE_LIQUID = 4,      ///< liquid water transport of the moisture balance
        BE_AIR    = 8       ///< air flow
    };

    /*! Prepares every function section for a calculation: the thermal and
        moisture storage, then per direction in use the air, thermal and
        moisture transport; derives THETA_80 when it is not given and the
        material has a moisture storage function; stores the
        balance-equation flags. Throws ZBL::Exception; a failed preparation
        keeps the flags of the previous one. Called at the end of every read
        of a material, and again by the material editor after changes. */
    void prepareCalculation();

    /*! The balance-equation flags stored by the last preparation for a
        calculation (bits of BalanceEquation); 0 before. */
    int balanceEquationFlags() const { return m_balanceEquationFlags; }

    /*! The balance-equation flags that the present state of the prepared
        sections and the identification flags give. */
    int computeBalanceEquationFlags() const;

    /*! True when the stored balance-equation flags hold the energy balance,
        liquid transport or the flag WATER_TIGHT, and vapour transport or the
        flag VAPOR_TIGHT: the material serves coupled heat and moisture
        calculations, not only thermal ones. */
    bool usableForHygrothermal() const;

    /*! File the material was read from or last written to. */
    ZBL::Path                    m_filePath;
    /*! 0: direction U only; 1: U and V; 2: U, V and W; 3: not read. */
    int                          m_directions;
    /*! Number after the last '_' of the file name, 0 when none. */
    int                          m_id;
    /*! Kept and copied with the material; not stored in the file. */
    bool                         m_flag1;
    MaterialIdentification       m_identification;
    /*! Kept and copied with the material; not stored in the file. */
    bool                         m_flag2;
    ZBL::Parameter               m_paraStorage[NUM_PARA_STORAGE];
    ZBL::Parameter               m_paraTransport[NUM_PARA_TRANSPORT];
    ZBL::Parameter               m_paraMechanical[NUM_PARA_MECHANICAL];
    ThermalStorage               m_thermalStorage;
    MoistureStorage              m_moistureStorage;
    /*! Index 0, 1, 2: directions U, V, W. */
    MoistureTransport            m_moistureTransport[3];
    ThermalTransport             m_thermalTransport[3];
    AirTransport                 m_airTransport[3];
    MeasuredData                 m_measuredData;
    VaporContactResistanceModel  m_vaporContactResistance;
    /*! Version of the file the material was read from; 0.0 after clear. */
    int                          m_versionMajor;
    int                          m_versionMinor;

protected:
    /*! Set by the preparation for a calculation; 0 after clear. */
    int                          m_balanceEquationFlags;

private:
    /*! Hands the section contents (one per section of the current version)
        to the members; shared by all forms of readASCII(). */
    template <typename Content>
    void readSections(std::vector<Content> & sections, bool preV6);
};

} // namespace MM

#endif // MATERIALS_MATERIAL_H
