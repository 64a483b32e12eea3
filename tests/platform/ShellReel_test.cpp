#include "platform/reel/PlateformeReelle.h"
#include "support/Attente.h"
#include "support/Fichiers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {
// A stand-in opener: notes the file it was given, then does what `corps` says.
QString ouvreur(const QTemporaryDir& d, const QString& nom, const QByteArray& corps)
{
    return scriptShell(d.path(), nom, "echo \"$1\" > \"$0.fichier\"\n" + corps);
}
}  // namespace

TEST(ShellReel, AnOpenerThatEndsAtOnceWithAFailureIsToldOnceAndOneThatShowsTheFileIsNot)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    struct Cas {
        const char* nom;
        QByteArray corps;
        bool echoue;
    };
    // xdg-open says 3 when nothing on the desktop opens that kind of file.
    const Cas cas[] = {{"sansprogramme", "exit 3\n", true},
                       {"tue", "kill -9 $$\n", true},
                       // The desktop looks for a program a while before it gives up.
                       {"lent", "sleep 0.7\nexit 3\n", true},
                       {"ouvert", "exit 0\n", false},
                       {"visionneuse", "sleep 1\n", false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString programme = ouvreur(d, c.nom, c.corps);
        ShellReel shell(programme);
        int echecs = 0;
        ASSERT_TRUE(shell.ouvrirFichier("/videos/Kelmor 2001-01-01 10-00-00 M6.mpg", Suite<>([&] { ++echecs; })));
        EXPECT_EQ(echecs, 0) << "told inside the call";
        ASSERT_TRUE(attendreQue([&] { return QFile::exists(programme + ".fichier"); }, 5000));
        attendreQue([&] { return echecs > 0; }, c.echoue ? 5000 : 2500);
        laisserTourner(500);
        EXPECT_EQ(echecs, c.echoue ? 1 : 0);
        EXPECT_EQ(lireFichier(programme + ".fichier"), "/videos/Kelmor 2001-01-01 10-00-00 M6.mpg\n");
    }
    EXPECT_FALSE(ShellReel(d.filePath("absent")).ouvrirFichier("/x.mpg", Suite<>([] {})));
}
