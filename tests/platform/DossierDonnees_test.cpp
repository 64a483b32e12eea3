/*
 * Checks DossierDonnees against a table of cases: a given KELMOR_HOME wins outright; otherwise an
 * absolute XDG value gives its own Kelmor folder, unless only the folder under the home's
 * .local/share exists already. Existence comes from a lambda over each case's set, so the disk is
 * never read.
 */
#include "platform/DossierDonnees.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(DossierDonnees, TheXdgFolderUnlessAnEarlierVersionsFolderAloneExistsOrKelmorHomeIsGiven)
{
    struct Cas {
        const char* quoi;
        QString kelmorHome, xdg;
        QSet<QString> existants;
        QString attendu;
    };
    // A relative XDG value counts as unset. When both folders exist, the XDG one wins over the
    // earlier one.
    const Cas cas[] = {
        {"unset", "", "", {}, "/home/u/.local/share/Kelmor"},
        {"set", "", "/donnees", {}, "/donnees/Kelmor"},
        {"not absolute", "", "donnees", {}, "/home/u/.local/share/Kelmor"},
        {"the earlier one alone", "", "/donnees", {"/home/u/.local/share/Kelmor"}, "/home/u/.local/share/Kelmor"},
        {"both", "", "/donnees", {"/home/u/.local/share/Kelmor", "/donnees/Kelmor"}, "/donnees/Kelmor"},
        {"KELMOR_HOME", "/tmp/k", "/donnees", {"/home/u/.local/share/Kelmor"}, "/tmp/k"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DossierDonnees(c.kelmorHome, c.xdg, "/home/u", [&](const QString& d) { return c.existants.contains(d); }),
                  c.attendu)
            << c.quoi;
}
