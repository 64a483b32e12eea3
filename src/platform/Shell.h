#pragma once
#include <QString>


#include "platform/Suite.h"

// Opens a web address or a file with the desktop's default handler.
class Shell {
public:
    virtual ~Shell() = default;
    // False when the desktop has nothing to open it with.
    virtual bool ouvrir(const QString& adresse) = 0;
    // Opens a file with the desktop's opener, started without waiting for it (it may run the
    // viewer itself and end only when that closes) and left running when we end. False when
    // there is no opener; `echec` is told, from the event loop, when it ends within a few
    // seconds with a non-zero status (nothing to open that kind of file with, say).
    virtual bool ouvrirFichier(const QString& chemin, Suite<> echec) = 0;
};
