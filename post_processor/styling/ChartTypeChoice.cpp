/*
 * Tracks one chosen chart type, which the mouse can alter by hovering until a click settles it.
 * start() turns hovering off, so shown() has to follow it.
 */
#include "post_processor/styling/ChartTypeChoice.h"

bool ChartTypeChoice::start(int type, int dataKind)
{
    // Stored even when out of range or not offered; frameShown() then shows no frame for it.
    m_chosen = type;
    m_profileAllowed = dataKind == ProfileData;
    m_hover = false;
    return type >= Surface && type <= Profile;
}

bool ChartTypeChoice::offered(int type) const
{
    return (type >= Surface && type <= Image) || (type == Profile && m_profileAllowed);
}

bool ChartTypeChoice::frameShown(int type) const
{
    return type == m_chosen && offered(type);
}

bool ChartTypeChoice::click(int type)
{
    if (!offered(type))
        return false;
    m_chosen = type;
    m_hover = false;
    return true;
}

bool ChartTypeChoice::enter(int type)
{
    if (!m_hover || !offered(type))
        return false;
    m_chosen = type;
    return true;
}
