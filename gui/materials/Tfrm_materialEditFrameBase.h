#ifndef GUI_TFRM_MATERIALEDITFRAMEBASE_H
#define GUI_TFRM_MATERIALEDITFRAMEBASE_H

#include <functional>
#include <string>

#include <QGroupBox>
#include <QVBoxLayout>
#include <QWidget>


namespace MORVENA {

class MaterialEditModel;

/*! Base of the material editor's pages: a group box filling the page, the
    editor's model, and the editor's change notification (codes 0 to 4).
    Change handlers react only while editing is allowed and change handling
    is on (it is off while a page fills itself or the editor is filled). */
class Tfrm_materialEditFrameBase : public QWidget {
    Q_OBJECT
public:
    Tfrm_materialEditFrameBase(MaterialEditModel & model, const std::function<int(int)> & changeCallback,
                               bool editAllowed, QWidget * parent);

    bool editAllowed() const { return m_editAllowed; }
    bool changesEnabled() const { return m_changesEnabled; }
    void setChangesEnabled(bool on) { m_changesEnabled = on; }
    void setCaption(const std::string & caption);
    /*! Calls the editor's notification; its answer. */
    int notifyChange(int code);
    /*! True when a change handler may act. */
    bool reacting() const { return m_editAllowed && m_changesEnabled; }

    QGroupBox *     grp_main;

protected:
    QVBoxLayout *       m_body;     ///< layout inside grp_main
    MaterialEditModel & m_model;

private:
    std::function<int(int)> m_changeCallback;
    bool                    m_editAllowed;
    bool                    m_changesEnabled = true;
};

/*! Switches the change handling of a page off for its lifetime. */
class PageFillGuard {
public:
    explicit PageFillGuard(Tfrm_materialEditFrameBase & page) : m_page(page), m_was(page.changesEnabled()) {
        page.setChangesEnabled(false);
    }
    ~PageFillGuard() { m_page.setChangesEnabled(m_was); }
private:
    Tfrm_materialEditFrameBase & m_page;
    bool m_was;
};

} // namespace MORVENA

#endif // GUI_TFRM_MATERIALEDITFRAMEBASE_H
