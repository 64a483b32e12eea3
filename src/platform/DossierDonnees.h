#pragma once
#include <QString>

#include <functional>

// The data folder: $KELMOR_HOME when given; else Kelmor/ in $XDG_DATA_HOME (~/.local/share when
// it is unset or not absolute). A ~/.local/share/Kelmor/ of an earlier version stays in use while
// the new one does not exist: nobody loses settings, favourites or schedule.
QString DossierDonnees(const QString& kelmorHome, const QString& xdgDataHome, const QString& home,
                       const std::function<bool(const QString&)>& existe);
