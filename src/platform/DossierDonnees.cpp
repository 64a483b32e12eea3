/*
 * Picks the data folder from values the caller passes in, including the test for whether a path
 * exists, so it reads no environment itself.
 */
#include "platform/DossierDonnees.h"

QString DossierDonnees(const QString& kelmorHome, const QString& xdgDataHome, const QString& home,
                       const std::function<bool(const QString&)>& existe)
{
    if (!kelmorHome.isEmpty())
        return kelmorHome;
    const QString ancien = home + QStringLiteral("/.local/share/Kelmor");
    const QString base = xdgDataHome.startsWith(u'/') ? xdgDataHome : home + QStringLiteral("/.local/share");
    const QString nouveau = base + QStringLiteral("/Kelmor");
    // Example: with XDG_DATA_HOME=/x, /x/Kelmor is used unless it is missing while
    // ~/.local/share/Kelmor exists.
    if (nouveau != ancien && !existe(nouveau) && existe(ancien))
        return ancien;
    return nouveau;
}
