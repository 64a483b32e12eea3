#pragma once
// Files that tests read, write and run.
#include <QByteArray>
#include <QString>

// The whole file; empty when it cannot be read.
QByteArray lireFichier(const QString& chemin);
// Replaces the file whole; false when it cannot be written.
bool ecrireFichier(const QString& chemin, const QByteArray& contenu);
// A shell script `nom` in `dossier` that runs `corps`, executable by its owner; "" when it
// cannot be made.
QString scriptShell(const QString& dossier, const QString& nom, const QByteArray& corps);
