/*
 * Tests the options pane's OK, picker, link, help and favourites-editing actions against test
 * doubles. BancOptions wires one Session, EtatFenetre and a fake save port into Options. Each
 * write from the pane runs the test's lambda, which counts the write, copies the session's
 * settings at that moment, and returns the success the test chose. Messages, launched players and
 * opened addresses are read back from the platform doubles, and the pane's signals are caught with
 * QObject::connect. Tests open the pane with Options_Click before confirming it with Retour_Click.
 */
#include "engine/Options.h"

#include "engine/CommandesLecteur.h"
#include "engine/EtatFenetre.h"
#include "engine/Sauvegarde.h"
#include "engine/Session.h"
#include "platform/Plateforme.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

namespace {
// The save port: runs what the test says.
struct FausseSauvegarde : Sauvegarde {
    // Must be set before Options writes, since an empty std::function throws
    // std::bad_function_call when called.
    std::function<bool()> ecrire;
    bool EcrireParametres() override { return ecrire(); }
};

// Members are built in declaration order, so session, fenetre and sauvegarde exist before options
// takes them as references; moving options above them would hand it objects not yet built.
struct BancOptions : PlateformeDoubles {
    Session session;
    EtatFenetre fenetre;
    FausseSauvegarde sauvegarde;
    Options options{session, plateforme, fenetre, sauvegarde};
    int ecritures = 0;
    bool ecritureReussie = true;
    // Copied inside the write, so a test sees exactly what the file would get, even where the
    // session later differs from the values the dialog offered.
    ContenuParametres ecrit;  // what the session held when the file was written

    BancOptions()
    {
        // Ends with a separator so that the test comparing it with "/films" has a
        // trailing-separator difference to ignore.
        session.parametres.dossierEnregistrement = "/films/";
        // Captures this, so the bench must not be copied or moved once built.
        sauvegarde.ecrire = [this] {
            ++ecritures;
            ecrit = session.parametres;
            return ecritureReussie;
        };
    }
};
}  // namespace

// One OK that changes both the folder and the sort order writes once, then tells the folder change
// and after it the sort change, and closes the pane.
TEST(Options, OkWithANewFolderAndSortOrderWritesThenTellsBothInOrder)
{
    BancOptions b;
    b.options.Options_Click();
    ContenuParametres v = b.session.parametres;
    v.dossierEnregistrement = "/autre/";
    v.p.SORT = true;
    EXPECT_TRUE(b.options.Retour_Click(v));
    EXPECT_EQ(b.ecritures, 1);
    EXPECT_EQ(b.ecrit.dossierEnregistrement, "/autre/");
    EXPECT_TRUE(b.ecrit.p.SORT);
    ASSERT_EQ(b.dialogues.messages.size(), 2u);
    EXPECT_EQ(b.dialogues.messages[0],
              (Message{Message::Information, "La modification du répertoire de sauvegarde des enregistrements\n"
                                             "sera prise en compte au prochaine lancement d'Kelmor."}));
    EXPECT_EQ(b.dialogues.messages[1], (Message{Message::Information, "La modification de l'ordre de tri des "
                                                                      "chaînes sera\nprise en compte au prochain "
                                                                      "lancement d'Kelmor."}));
    EXPECT_FALSE(b.options.estOuvert());
}

TEST(Options, AFolderChangedAndChangedBackSaysNothing)
{
    BancOptions b;
    b.options.Options_Click();
    ContenuParametres v = b.session.parametres;
    // "/films" against the stored "/films/" counts as no change, so nothing is told.
    v.dossierEnregistrement = "/films";  // the same folder without its separator
    EXPECT_TRUE(b.options.Retour_Click(v));
    EXPECT_TRUE(b.dialogues.messages.empty());
}

// When the write fails, Retour_Click returns false, emits no ferme and keeps the pane open. A
// second OK with the same values then writes, tells the folder change once and closes.
TEST(Options, ASettingsFileThatCannotBeWrittenKeepsThePaneOpenAndTellsNothingElse)
{
    BancOptions b;
    b.ecritureReussie = false;
    int fermetures = 0;
    QObject::connect(&b.options, &Options::ferme, [&] { ++fermetures; });
    b.options.Options_Click();
    ContenuParametres v = b.session.parametres;
    v.dossierEnregistrement = "/autre/";
    EXPECT_FALSE(b.options.Retour_Click(v));
    EXPECT_TRUE(b.dialogues.messages.empty());
    EXPECT_EQ(fermetures, 0);
    EXPECT_TRUE(b.options.estOuvert());

    // Once the file can be written, the folder change is told.
    b.ecritureReussie = true;
    EXPECT_TRUE(b.options.Retour_Click(v));
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(fermetures, 1);
}

TEST(Options, OkRefreshesTheFavouritesBeforeWriting)
{
    BancOptions b;
    std::vector<QString> ordre;
    // The list records the order in which the favourites signal and the write happen.
    QObject::connect(&b.options, &Options::favorisRafraichis, [&] { ordre.push_back("favoris"); });
    b.sauvegarde.ecrire = [&] {
        ordre.push_back("ecriture");
        return true;
    };
    b.options.Options_Click();
    b.options.Retour_Click(b.session.parametres);
    EXPECT_EQ(ordre, (std::vector<QString>{"favoris", "ecriture"}));
}

// AUTR with an empty AUTP comes back unticked after OK. Once a program path is given, the option
// stays ticked.
TEST(Options, OkWithoutAProgramUnticksTheProgramOption)
{
    BancOptions b;
    b.options.Options_Click();
    ContenuParametres v = b.session.parametres;
    v.p.AUTR = true;
    v.p.AUTP.clear();
    b.options.Retour_Click(v);
    EXPECT_FALSE(b.session.parametres.p.AUTR);

    v.p.AUTP = "/usr/bin/convertir";
    b.options.Options_Click();
    b.options.Retour_Click(v);
    EXPECT_TRUE(b.session.parametres.p.AUTR);
}

TEST(Options, TheSingleInstanceOptionKeepsItsStoredValue)
{
    BancOptions b;
    b.session.parametres.p.MONO = false;
    b.options.Options_Click();
    ContenuParametres v = b.session.parametres;
    // The dialog's MONO is not taken: the write carries the stored false.
    v.p.MONO = true;
    b.options.Retour_Click(v);
    EXPECT_FALSE(b.ecrit.p.MONO);
}

TEST(Options, CancellingTheProgramPickerKeepsTheProgram)
{
    BancOptions b;
    QStringList choisis;
    QObject::connect(&b.options, &Options::programmeChoisi, [&](const QString& c) { choisis << c; });
    // With no file queued in the doubles the picker counts as cancelled, and the old path is still
    // emitted. The second call picks "/usr/bin/nouveau".
    b.options.AutoSel_Click("/usr/bin/ancien");
    b.dialogues.fichiers = {"/usr/bin/nouveau"};
    b.options.AutoSel_Click("/usr/bin/ancien");
    EXPECT_EQ(choisis, (QStringList{"/usr/bin/ancien", "/usr/bin/nouveau"}));
    EXPECT_EQ(b.dialogues.titresFichier.back(), "Sélectionnez le programme à lancer automatiquement");
}

TEST(Options, CancellingTheFolderPickerKeepsTheFolder)
{
    BancOptions b;
    QStringList choisis;
    QObject::connect(&b.options, &Options::dossierChoisi, [&](const QString& c) { choisis << c; });
    // Cancelled, so "/films" is emitted again. The three picks that follow show trailing
    // separators dropped ("/media/autre//" gives "/media/autre") while the root "/" is kept whole.
    b.options.RECpath0_Click("/films");
    // A folder chosen is shown and kept as the folder list gives it.
    b.dialogues.dossiers = {"/media/disque", "/media/autre//", "/"};
    b.options.RECpath0_Click("/films");
    b.options.RECpath0_Click("/films");
    b.options.RECpath0_Click("/films");
    EXPECT_EQ(choisis, (QStringList{"/films", "/media/disque", "/media/autre", "/"}));
}

TEST(Options, ThePlayerResetRunsHiddenAsOneOfOurPlayers)
{
    BancOptions b;
    b.session.parametres.cheminVLC = "/usr/bin/vlc";
    b.options.Reinitialiser_Click();
    ASSERT_EQ(b.lecteurs.lancements.size(), 1u);
    EXPECT_EQ(b.lecteurs.lancements[0].role, RoleLecteur::Reinitialisation);
    EXPECT_EQ(b.lecteurs.lancements[0].programme, "/usr/bin/vlc");
    EXPECT_EQ(b.lecteurs.lancements[0].arguments,
              (QStringList{"-I", "dummy", "--reset-config", "--reset-plugins-cache", "--save-config", "--",
                           "vlc://quit"}));
    EXPECT_TRUE(b.dialogues.messages.empty());
}

TEST(Options, TheWebLinksOpenTheSiteTheHelpPageAndTheForum)
{
    BancOptions b;
    b.plateforme.adresses.site = "site.test";
    b.plateforme.adresses.forum = "forum.test";
    b.options.AllerSite_Click();
    b.options.AllerFAQ_Click();
    b.options.AllerForums_Click();
    EXPECT_EQ(b.shell.ouverts,
              (QStringList{"http://site.test/", "http://site.test/aide.htm", "http://forum.test/"}));
}

// Both help boxes use the Simple kind. The keyboard list has 15 lines, and the fourth line of the
// second text is blank.
TEST(Options, TheHelpBoxesArePlainBoxes)
{
    BancOptions b;
    b.options.ClavierListe_Click();
    b.options.FRPLtexte_Click();
    ASSERT_EQ(b.dialogues.messages.size(), 2u);
    EXPECT_EQ(b.dialogues.messages[0].genre, Message::Simple);
    EXPECT_EQ(b.dialogues.messages[0].texte.split('\n').size(), 15);
    EXPECT_EQ(b.dialogues.messages[1].genre, Message::Simple);
    EXPECT_EQ(b.dialogues.messages[1].texte.split('\n')[3], "");
}

// A slot's key is group × 10 + slot, so group 3, slot 5 is key 35. Slot 9 and group 10 change
// nothing, and the table ends equal to the defaults.
TEST(Options, TheEditorChangesTheGroupItEdits)
{
    BancOptions b;
    b.options.ListeFav_Click(3, 5, "Arte");
    EXPECT_EQ(b.session.parametres.favoris.at(35), "Arte");
    b.options.ListeFav_Click(3, 5, "");
    EXPECT_EQ(b.session.parametres.favoris.at(35), "");
    b.options.ListeFav_Click(3, 9, "Arte");  // no slot 9
    b.options.ListeFav_Click(10, 1, "Arte");
    EXPECT_EQ(b.session.parametres.favoris, TableFavoris::defaut());
}

// The name is kept at key group × 10, so group 2 is key 20. A name holding a line break is
// refused: the call returns false, the default name stays and no signal is sent. A name with "="
// is stored as typed and emits groupesRenommes once.
TEST(Options, ARenameKeepsAnEqualsSignAndALineBreakChangesNothing)
{
    BancOptions b;
    int renommages = 0;
    QObject::connect(&b.options, &Options::groupesRenommes, [&] { ++renommages; });
    EXPECT_FALSE(b.options.ModifierFav_Click(2, "a\nb"));
    EXPECT_EQ(b.session.parametres.favoris.at(20), TableFavoris::nomParDefaut(2));
    EXPECT_TRUE(b.options.ModifierFav_Click(2, "Foot=Rugby"));
    EXPECT_EQ(b.session.parametres.favoris.at(20), "Foot=Rugby");
    EXPECT_EQ(renommages, 1);
}

// Clearing group 4 empties keys 40 to 48. Key 51 belongs to group 5 and keeps "M6".
TEST(Options, ClearingAGroupEmptiesItsNameAndItsEightSlots)
{
    BancOptions b;
    for (int i = 1; i <= 8; ++i)
        b.session.parametres.favoris[40 + i] = "TF1";
    b.session.parametres.favoris[51] = "M6";
    b.options.EffacerFav_Click(4);
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(b.session.parametres.favoris.at(40 + i), "");
    EXPECT_EQ(b.session.parametres.favoris.at(51), "M6");
}

// demarrageAutomatiqueChange is emitted only when OK changed AUTO and the write succeeded. Each
// case builds a new bench, so the connections end with it.
TEST(Options, TheAutostartEntryIsAskedForOnlyWhenOkChangedItsOption)
{
    struct Cas {
        const char* nom;
        bool avant, apres;
        bool ecritureReussie;
        int demandes;
    };
    const Cas cas[] = {
        {"ticked", false, true, true, 1},
        {"unticked", true, false, true, 1},
        {"left as it was", true, true, true, 0},
        {"ticked but the settings file could not be written", false, true, false, 0},
    };
    for (const Cas& c : cas) {
        BancOptions b;
        b.session.parametres.p.AUTO = c.avant;
        b.ecritureReussie = c.ecritureReussie;
        int demandes = 0, fermetures = 0;
        QObject::connect(&b.options, &Options::demarrageAutomatiqueChange, [&demandes] { ++demandes; });
        QObject::connect(&b.options, &Options::ferme, [&fermetures] { ++fermetures; });
        b.options.Options_Click();
        ContenuParametres v = b.session.parametres;
        v.p.AUTO = c.apres;
        b.options.Retour_Click(v);
        EXPECT_EQ(demandes, c.demandes) << c.nom;
        // A second "OK" without a change asks nothing more.
        if (c.ecritureReussie) {
            b.options.Options_Click();
            b.options.Retour_Click(b.session.parametres);
            EXPECT_EQ(demandes, c.demandes) << c.nom << ", then OK again";
            EXPECT_EQ(fermetures, 2) << c.nom;
        }
    }
}
