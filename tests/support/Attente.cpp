/*
 * Waits without sleeping by running short nested event loops. Tourner runs one loop until a
 * single-shot timer quits it, at most kReveilMs later or at the deadline, whichever comes first.
 * The waiting helpers repeat such slices until their condition holds or their deadline passes.
 * ProcessusActif reads the process's /proc stat line.
 */
#include "support/Attente.h"

#include <QFile>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace {
// How often the condition is looked at when no event wakes the loop.
constexpr int kReveilMs = 5;

void tourner(const QDeadlineTimer& limite)
{
    QEventLoop boucle;
    QTimer reveil;
    reveil.setSingleShot(true);
    QObject::connect(&reveil, &QTimer::timeout, &boucle, &QEventLoop::quit);
    reveil.start(static_cast<int>(std::clamp<qint64>(limite.remainingTime(), 0, kReveilMs)));
    boucle.exec();
}
}  // namespace

bool attendreQue(const std::function<bool()>& condition, int ms)
{
    const QDeadlineTimer limite(ms);
    while (!condition()) {
        if (limite.hasExpired())
            return condition();
        tourner(limite);
    }
    return true;
}

void laisserTourner(int ms)
{
    const QDeadlineTimer limite(ms);
    while (!limite.hasExpired())
        tourner(limite);
}

bool attendreFin(QProcess& processus, int ms)
{
    return attendreQue([&] { return processus.state() == QProcess::NotRunning; }, ms);
}

bool processusActif(long long pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 1 || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = f.readAll();
    const qsizetype fin = stat.lastIndexOf(')');
    // The state letter comes two characters after the last ')', because the command name in
    // parentheses may itself hold spaces or ')'. For example, "12 (a b) S …" gives 'S', and 'Z'
    // marks a zombie.
    return fin > 0 && stat.size() > fin + 2 && stat[fin + 2] != 'Z';
}
