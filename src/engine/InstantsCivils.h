#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>
#include <vector>

// A wall-clock time made an instant (ms since the epoch), in the time zone of `reference` (its
// date and time are not used). A time the spring change skips has no instant; one in the hour
// the autumn change repeats has two.
std::vector<qint64> InstantsCivils(const QDate& date, const QTime& heure, const QDateTime& reference);

// Of the instants of `date` `heure`, the first strictly after `apresMs`: an end follows its
// start, so an entry in the repeated hour lasts its own length. None when there is none.
std::optional<qint64> PremierInstantApres(const QDate& date, const QTime& heure, qint64 apresMs,
                                          const QDateTime& reference);

// The instant a start that has come was reached: of its instants, the last not after
// `maintenantMs`, else the first. None when the time does not exist.
std::optional<qint64> InstantDebut(const QDate& date, const QTime& heure, qint64 maintenantMs,
                                   const QDateTime& reference);
