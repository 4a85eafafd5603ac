#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_FRONTDEPTHCHOICE_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_FRONTDEPTHCHOICE_H

#include <string>
#include <vector>

namespace kx_lib { class DataManager; }

/*! What the front-depth dialog shows and makes: the profiles of the data
    manager, the information of the chosen one, the limit, its direction and
    side, and the time series of the front depths it adds. */
class FrontDepthChoice {
public:
    /*! Lists every profile of \a data and chooses the first. */
    explicit FrontDepthChoice(kx_lib::DataManager & data);

    /*! The profiles' absolute file names, in the manager's order. */
    const std::vector<std::string> & items() const { return m_items; }
    /*! The chosen item (-1 when there is no profile). */
    int chosen() const { return m_chosen; }
    /*! Chooses item \a index and fills the information texts; nothing for
        an index out of range. */
    void choose(int index);
    /*! A profile is chosen, so a depth series can be made. */
    bool canCompute() const { return m_chosen >= 0; }

    /*! Smallest and largest value of the chosen profile's selection ("2.5 ",
        "NaN " when invalid). */
    const std::string & minimumText() const { return m_minimum; }
    const std::string & maximumText() const { return m_maximum; }
    /*! The proposed name of the new series: the profile's absolute file
        name with "_front" before its last ".". */
    const std::string & proposedName() const { return m_proposedName; }

    std::string limitText = "0.0";
    bool        upper = false;          ///< "> Limit" (else "< Limit")
    bool        fromBegin = true;       ///< scanned from the first position

    /*! Adds the depth series of the chosen profile named \a name to the
        data manager: its id, or -1 with the reason in \a errorText (no
        profile, a limit that is no number). */
    int compute(const std::string & name, std::string & errorText);

private:
    kx_lib::DataManager &       m_data;
    std::vector<int>            m_ids;
    std::vector<std::string>    m_items;
    int                         m_chosen = -1;
    std::string                 m_minimum;
    std::string                 m_maximum;
    std::string                 m_proposedName;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_FRONTDEPTHCHOICE_H
