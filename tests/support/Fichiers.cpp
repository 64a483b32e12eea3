/*
 * Small whole-file helpers for tests: a read that yields empty bytes on failure, a truncating
 * write, and a shell script built on that write and made executable only once fully written.
 */
#include "support/Fichiers.h"

#include <QDir>
#include <QFile>

QByteArray lireFichier(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ecrireFichier(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    // A short write counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
}

QString scriptShell(const QString& dossier, const QString& nom, const QByteArray& corps)
{
    const QString chemin = QDir(dossier).filePath(nom);
    if (!ecrireFichier(chemin, "#!/bin/sh\n" + corps))
        return {};
    QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return chemin;
}
