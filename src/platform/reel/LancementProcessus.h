#pragma once
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Whether the started program ends with this process.
enum class Lien {
    Libre,          // it outlives us (a window of the user's own)
    FinitAvecNous,  // the kernel kills it once we are gone, however we end
};

// Starts the program with the arguments, its standard input and output on /dev/null, no
// other file of ours left open, default signal handling and in a session of its own (the
// player outlives a closed terminal), and hands it to the Recolteur. A program without "/"
// is looked for in the PATH. 0 when it cannot start.
//
// With `erreurs`, its error output is the write end of a pipe whose read end (non-blocking,
// closed on exec) is put there for the caller to drain and close; else it is /dev/null.
//
// Lien::FinitAvecNous ties the program to the thread that starts it: only the main thread
// lives as long as the process, so it is refused (0) from any other thread.
pid_t lancerProcessus(const QString& programme, const QStringList& arguments, Lien lien = Lien::Libre,
                      int* erreurs = nullptr);
