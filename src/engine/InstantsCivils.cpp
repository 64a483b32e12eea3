/*
 * Turns a wall-clock date and time into instants in the time zone of a reference date-time, so
 * that a time skipped or repeated by a change of hour is handled. InstantsCivils builds a sorted
 * list of zero, one or two instants. The other two functions each pick one instant from that list.
 */
#include "engine/InstantsCivils.h"

#include <algorithm>

std::vector<qint64> InstantsCivils(const QDate& date, const QTime& heure, const QDateTime& reference)
{
    std::vector<qint64> instants;
    if (!date.isValid() || !heure.isValid())
        return instants;
    const qint64 civil = QDateTime(date, heure, Qt::UTC).toMSecsSinceEpoch();
    constexpr qint64 kJourMs = 24LL * 3600 * 1000;
    // The zone's offsets a day before and a day after: the two sides of a change of hour.
    QDateTime t = reference;
    for (const qint64 sonde : {civil - kJourMs, civil + kJourMs}) {
        t.setMSecsSinceEpoch(sonde);
        // Reading the wall time as UTC and subtracting a probed offset gives a candidate: 02:30
        // with an offset of +3600 s gives civil − 3,600,000 ms.
        const qint64 candidat = civil - qint64(t.offsetFromUtc()) * 1000;
        t.setMSecsSinceEpoch(candidat);
        // A candidate counts only if it reads back as the same date and time. Equal offsets on
        // both sides give the same candidate twice, and it is kept once.
        if (t.date() == date && t.time() == heure && std::find(instants.begin(), instants.end(), candidat) == instants.end())
            instants.push_back(candidat);
    }
    std::sort(instants.begin(), instants.end());
    return instants;
}

std::optional<qint64> PremierInstantApres(const QDate& date, const QTime& heure, qint64 apresMs,
                                          const QDateTime& reference)
{
    for (const qint64 i : InstantsCivils(date, heure, reference))
        if (i > apresMs)
            return i;
    return std::nullopt;
}

std::optional<qint64> InstantDebut(const QDate& date, const QTime& heure, qint64 maintenantMs,
                                   const QDateTime& reference)
{
    const std::vector<qint64> instants = InstantsCivils(date, heure, reference);
    if (instants.empty())
        return std::nullopt;
    std::optional<qint64> dernier;
    for (const qint64 i : instants)
        if (i <= maintenantMs)
            dernier = i;
    return dernier ? dernier : instants.front();
}
