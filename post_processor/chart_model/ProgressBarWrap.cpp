/*
 * Drives one progress window for its whole lifetime, with the quiet flag deciding whether a
 * position update may bring it up.
 */
#include "post_processor/chart_model/ProgressBarWrap.h"

ProgressBarWrap::ProgressBarWrap(bool quiet, const std::string & caption) :
    m_quiet(quiet),
    m_form(ProgressWindow::create())
{
    m_form->setCaption(caption);
}

ProgressBarWrap::~ProgressBarWrap() = default;

void ProgressBarWrap::SetPosition(double percent) {
    // Checking visibility first avoids a repeated show() on each step; a quiet wrapper still
    // passes the position on.
    if (!m_quiet && !m_form->isVisible())
        m_form->show();
    m_form->setPosition(static_cast<int>(percent));
}

void ProgressBarWrap::SetText(const std::string & caption, bool withPosition, double percent) {
    m_form->setCaption(caption);
    if (withPosition && !m_quiet)
        SetPosition(percent);
}

void ProgressBarWrap::Hide() {
    m_form->hide();
}

void ProgressBarWrap::SetQuiet(bool quiet) {
    m_quiet = quiet;
    if (!quiet)
        m_form->hide();
}
