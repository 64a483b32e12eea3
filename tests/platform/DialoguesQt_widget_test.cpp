/*
 * Widget tests for DialoguesQt that run real message boxes and file dialogs under the event loop,
 * answering them from timers the way a user would. The helpers find what is on screen:
 * repondreApres clicks a button on the active modal box, visibles and seuleVisible list and read
 * the shown dialogs, and fermerLaVisible dismisses one. The tests rely on boxes opening without
 * blocking the caller and on being shown one at a time, with ouvertes counting the shown box plus
 * those waiting and enAttente counting only those waiting. Runs queued with quandLibre wait until
 * no box is open or waiting, and abandonner or perdreAffichage turn pending boxes into lines on
 * standard error.
 */
#include "platform/reel/DialoguesQt.h"
#include "support/Attente.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {
// After ms, answers the modal box then open with `bouton`, once `pendant` has looked at it.
void repondreApres(int ms, QMessageBox::StandardButton bouton, std::function<void(QMessageBox&)> pendant = {})
{
    // The answer must come from a timer because the box does not block its caller: the timer fires
    // later, while a wait such as attendreQue runs the event loop with the box already open.
    QTimer::singleShot(ms, [=] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // An ASSERT inside the lambda only leaves the lambda; the failure is still recorded
        // against the running test.
        ASSERT_NE(b, nullptr) << "no box open";
        if (pendant)
            pendant(*b);
        // Clicking the box's own button sends the answer down the same path a user's click would
        // take.
        b->button(bouton)->click();
    });
}

// Our boxes and dialogs on screen now (a closed one may still wait for its deletion).
QList<QDialog*> visibles()
{
    // Only visible dialogs count, because a box that has closed can stay among the top-level
    // widgets until its deferred deletion runs.
    QList<QDialog*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            l << d;
    return l;
}

// What the only box on screen says (a dialog's title); "" when none or several are shown.
QString seuleVisible()
{
    const QList<QDialog*> l = visibles();
    // Returning "" for both zero and several shown dialogs makes a check for a given text fail
    // when two boxes stack as well as when nothing is shown.
    if (l.size() != 1)
        return {};
    if (auto* b = qobject_cast<QMessageBox*>(l.constFirst()))
        return b->text();
    // File and folder dialogs have no message text, so they are told apart by title, e.g. "Ouvrir"
    // or "Dossier".
    return l.constFirst()->windowTitle();
}

// Closes the only box on screen without an answer.
void fermerLaVisible()
{
    const QList<QDialog*> l = visibles();
    ASSERT_EQ(l.size(), 1);
    // reject() closes the dialog the way Escape would; for a question or a chooser, the callback
    // still runs once, as the count at the end of ABoxAskedWhileAnotherIsOpen shows.
    l.constFirst()->reject();
}

// Lets the event loop run what is already queued (zero-delay runs included) and a little more.
void laisserPasser()
{
    bool passe = false;
    // The 50 ms timer is posted after whatever is already queued, so once the flag is set,
    // zero-delay runs posted earlier have had their turn.
    QTimer::singleShot(50, [&] { passe = true; });
    ASSERT_TRUE(attendreQue([&] { return passe; }, 2000));
}

bool contient(const std::string& sortie, const char* ligne)
{
    // A plain substring search, so extra lines around the expected one in the captured output do
    // not matter.
    return sortie.find(ligne) != std::string::npos;
}
}  // namespace

TEST(DialoguesQt, QueuedRunsWaitForTheLastBoxOfOursAndKeepTheirOrder)
{
    DialoguesQt d;
    QStringList journal;
    d.quandLibre([&] { journal << "a"; });
    EXPECT_TRUE(journal.isEmpty()) << "ran inside the call";
    // The first run goes through at once because no box is open yet.
    ASSERT_TRUE(attendreQue([&] { return journal == QStringList{"a"}; }, 2000));

    // Asked while a box is open (from a timer, as the clock does): nothing runs over it.
    QTimer::singleShot(50, [&] { d.quandLibre([&] { journal << "b"; }); });
    QTimer::singleShot(60, [&] {
        d.quandLibre([&] {
            journal << "c";
            // Scheduled before the question opens, so 300 ms later it finds the question c asked,
            // and it records how many boxes count as open at that moment.
            repondreApres(300, QMessageBox::No, [&](QMessageBox& b) {
                journal << "question " + QString::number(d.ouvertes());
                EXPECT_EQ(b.textFormat(), Qt::PlainText);
            });
            d.question("Enregistrer <b>France 2</b> ?", Suite<bool>([&](bool oui) { journal << (oui ? "oui" : "non"); }));
            journal << "posée";
        });
    });
    QTimer::singleShot(70, [&] { d.quandLibre([&] { journal << "d"; }); });
    // Starts as RichText, so the check after the wait only passes if the box really reported
    // PlainText.
    Qt::TextFormat format = Qt::RichText;
    QString texte;
    repondreApres(400, QMessageBox::Ok, [&](QMessageBox& b) {
        format = b.textFormat();
        texte = b.text();
        journal << "fermeture " + QString::number(d.ouvertes());
    });
    d.information("<i>Chaîne</i> & <b>co</b>");
    // Opened, not awaited.
    EXPECT_EQ(d.ouvertes(), 1);
    // No timer has fired yet, because the event loop has not run since they were set.
    EXPECT_EQ(journal, QStringList{"a"});
    ASSERT_TRUE(attendreQue([&] { return journal.contains("fermeture 1"); }, 3000));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(texte, "<i>Chaîne</i> & <b>co</b>");

    // The question opened by "c" holds "d" back until it is answered.
    ASSERT_TRUE(attendreQue([&] { return journal.contains("d"); }, 3000)) << journal.join(", ").toStdString();
    // Trace: the information box is answered at 400 ms, then b runs, c runs and asks its question,
    // and "posée" is logged right away because asking does not block. About 300 ms later the
    // question is answered No, and only then does d run.
    EXPECT_EQ(journal, (QStringList{"a", "fermeture 1", "b", "c", "posée", "question 1", "non", "d"}));
    EXPECT_EQ(d.ouvertes(), 0);
}

TEST(DialoguesQt, EveryKindOfBoxShowsPlainTextAndCounts)
{
    DialoguesQt d;
    QList<Qt::TextFormat> formats;
    QList<QMessageBox::Icon> icones;
    QList<int> ouvertes;
    const auto noter = [&](QMessageBox& b) {
        formats << b.textFormat();
        icones << b.icon();
        ouvertes << d.ouvertes();
    };
    repondreApres(50, QMessageBox::Ok, noter);
    d.exclamation("<b>x</b>");
    // Waiting for zero between boxes lets each repondreApres find the box of its own step, not the
    // previous one.
    ASSERT_TRUE(attendreQue([&] { return d.ouvertes() == 0; }, 3000));
    repondreApres(50, QMessageBox::Ok, noter);
    d.message("<b>x</b>");
    ASSERT_TRUE(attendreQue([&] { return d.ouvertes() == 0; }, 3000));
    repondreApres(50, QMessageBox::Yes, noter);
    std::optional<bool> reponse;
    d.question("<b>x</b>", Suite<bool>([&](bool oui) { reponse = oui; }));
    ASSERT_TRUE(attendreQue([&] { return reponse.has_value(); }, 3000));
    EXPECT_TRUE(*reponse);
    EXPECT_EQ(formats, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText, Qt::PlainText}));
    // Each kind maps to its own icon: exclamation to Warning, message to none, question to
    // Question.
    EXPECT_EQ(icones, (QList<QMessageBox::Icon>{QMessageBox::Warning, QMessageBox::NoIcon, QMessageBox::Question}));
    EXPECT_EQ(ouvertes, (QList<int>{1, 1, 1}));
    EXPECT_EQ(d.ouvertes(), 0);

    // A run queued before the object goes never runs after it.
    bool execute = false;
    {
        DialoguesQt ephemere;
        ephemere.quandLibre([&] { execute = true; });
    }
    bool temoin = false;
    QTimer::singleShot(100, [&] { temoin = true; });
    // The 100 ms witness shows the event loop ran long enough for a zero-delay run to have fired,
    // had the destroyed object left one behind.
    ASSERT_TRUE(attendreQue([&] { return temoin; }, 2000));
    EXPECT_FALSE(execute);
}

TEST(DialoguesQt, ABoxStaysAnswerableWhileTheMainWindowTakesNoInput)
{
    QWidget fenetre;
    fenetre.resize(300, 200);
    fenetre.show();
    DialoguesQt d;
    // With DialoguesQt as a child of the window, a box it opens could otherwise be disabled along
    // with its parent.
    d.setParent(&fenetre);
    fenetre.setEnabled(false);
    QList<bool> actives;
    repondreApres(50, QMessageBox::Yes, [&](QMessageBox& b) {
        actives << b.isEnabled();
        // The engine starts waiting while the question is open: the box is not greyed with it.
        fenetre.setEnabled(true);
        fenetre.setEnabled(false);
        actives << b.isEnabled();
    });
    std::optional<bool> reponse;
    d.question("Souhaitez-vous réellement quitter Kelmor ?", Suite<bool>([&](bool oui) { reponse = oui; }));
    ASSERT_TRUE(attendreQue([&] { return reponse.has_value(); }, 3000));
    EXPECT_TRUE(*reponse);
    // Both readings, before and after the window's enable toggle, must show the box still enabled.
    EXPECT_EQ(actives, (QList<bool>{true, true}));
}

TEST(DialoguesQt, AMessageQuotingANameThatOpensACommentShowsAllThatFollows)
{
    DialoguesQt d;
    // In rich text, "<!--" would open an HTML comment and hide the rest, including the second
    // line.
    const QString message = "L'enregistrement programmé de <b>Chaîne</b> <!-- n'a pas pu commencer.\n"
                            "Le dossier d'enregistrement est plein.";
    QString vu;
    int hauteur = 0, ligne = 0;
    repondreApres(50, QMessageBox::Ok, [&](QMessageBox& b) {
        const auto* l = b.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
        vu = l->text();
        hauteur = l->sizeHint().height();
        ligne = l->fontMetrics().height();
    });
    d.exclamation(message);
    ASSERT_TRUE(attendreQue([&] { return d.ouvertes() == 0; }, 3000));
    EXPECT_EQ(vu, message);
    // The message holds a newline, so a label showing all of it is at least two font lines tall.
    EXPECT_GE(hauteur, 2 * ligne) << "the line after the name is not shown";
}

TEST(DialoguesQt, AbandonedBoxesCloseUnansweredAndWhatFollowsGoesToStandardError)
{
    DialoguesQt d;
    int reponses = 0;
    d.question("Souhaitez-vous réellement quitter Kelmor ?", Suite<bool>([&](bool) { ++reponses; }));
    d.exclamation("Kelmor est déjà lancé.");
    EXPECT_EQ(d.ouvertes(), 2);
    bool libre = false;
    d.quandLibre([&] { libre = true; });
    // Both the shown question and the waiting exclamation are dropped at once, and the queued run
    // is still let through.
    d.abandonner();
    EXPECT_EQ(d.ouvertes(), 0);
    ASSERT_TRUE(attendreQue([&] { return libre && QApplication::activeModalWidget() == nullptr; }, 3000));
    // Nothing opens any more, and nobody answered for the user.
    d.question("Encore ?", Suite<bool>([&](bool) { ++reponses; }));
    d.exclamation("Les paramètres d'Kelmor n'ont pas pu être enregistrés.");
    // After abandonner, new boxes neither open nor wait, and their callbacks are never called.
    EXPECT_EQ(d.ouvertes(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(reponses, 0);
}

TEST(DialoguesQt, ABoxAskedWhileAnotherIsOpenIsShownOnlyOnceThatOneCloses)
{
    struct Cas {
        const char* nom;
        std::function<void(DialoguesQt&, int&)> demander;
        QString vu;
    };
    // Each case asks one kind of box first, then an information box that must wait behind it.
    const QList<Cas> cas{
        {"exclamation", [](DialoguesQt& d, int&) { d.exclamation("Premier"); }, "Premier"},
        {"information", [](DialoguesQt& d, int&) { d.information("Premier"); }, "Premier"},
        {"message", [](DialoguesQt& d, int&) { d.message("Premier"); }, "Premier"},
        {"question", [](DialoguesQt& d, int& n) { d.question("Premier ?", Suite<bool>([&n](bool) { ++n; })); },
         "Premier ?"},
        {"file", [](DialoguesQt& d, int& n) { d.choisirFichier("Ouvrir", {}, {}, Suite<QString>([&n](QString) { ++n; })); },
         "Ouvrir"},
        {"folder", [](DialoguesQt& d, int& n) { d.choisirDossier("Dossier", {}, Suite<QString>([&n](QString) { ++n; })); },
         "Dossier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DialoguesQt d;
        int reponses = 0;
        c.demander(d, reponses);
        d.information("Suivante");
        // Only the first is shown: the second would cover it and they would read backwards.
        EXPECT_EQ(seuleVisible(), c.vu);
        EXPECT_EQ(d.ouvertes(), 2);
        EXPECT_EQ(d.enAttente(), 1);

        fermerLaVisible();
        ASSERT_TRUE(attendreQue([] { return seuleVisible() == "Suivante"; }, 3000));
        EXPECT_EQ(d.ouvertes(), 1);
        EXPECT_EQ(d.enAttente(), 0);
        // Only the question and the two choosers carry a callback, and dismissing them still
        // answers once; the three message kinds have nothing to answer.
        EXPECT_EQ(reponses, c.vu == "Premier" ? 0 : 1);

        fermerLaVisible();
        ASSERT_TRUE(attendreQue([&] { return d.ouvertes() == 0 && visibles().isEmpty(); }, 3000));
    }
}

TEST(DialoguesQt, AMessageAskedAfterAQuestionWaitsForItsAnswer)
{
    DialoguesQt d;
    QStringList journal;
    d.question("Enregistrer France 2 ?", Suite<bool>([&](bool oui) {
        // "0 shown" proves the answer runs before the next waiting box is put on screen.
        journal << QString("%1, %2 shown").arg(oui ? "yes" : "no").arg(visibles().size());
        // What the answer asks comes after what was already waiting.
        d.information("Réponse notée.");
    }));
    d.information("L'enregistrement a commencé.");
    d.exclamation("Le disque est presque plein.");
    // The question is shown; both messages wait behind it.
    EXPECT_EQ(seuleVisible(), "Enregistrer France 2 ?");

    repondreApres(50, QMessageBox::Yes);
    ASSERT_TRUE(attendreQue([&] { return !journal.isEmpty(); }, 3000));
    // The answer comes first; the message after it, in the order asked.
    EXPECT_EQ(journal, QStringList{"yes, 0 shown"});
    // The two messages asked before the answer come first, and "Réponse notée." comes last because
    // it was asked from inside the callback.
    ASSERT_TRUE(attendreQue([] { return seuleVisible() == "L'enregistrement a commencé."; }, 3000));
    repondreApres(50, QMessageBox::Ok);
    ASSERT_TRUE(attendreQue([] { return seuleVisible() == "Le disque est presque plein."; }, 3000));
    repondreApres(50, QMessageBox::Ok);
    ASSERT_TRUE(attendreQue([] { return seuleVisible() == "Réponse notée."; }, 3000));
    repondreApres(50, QMessageBox::Ok);
    ASSERT_TRUE(attendreQue([&] { return d.ouvertes() == 0 && visibles().isEmpty(); }, 3000));
}

TEST(DialoguesQt, AQueuedRunWaitsUntilNoBoxIsOpenOrWaiting)
{
    DialoguesQt d;
    QStringList journal;
    d.information("Un");
    d.information("Deux");
    d.quandLibre([&] {
        journal << "libre";
        // What a run asks joins the queue, and the next run waits for it.
        d.information("Trois");
    });
    d.quandLibre([&] { journal << "ensuite"; });

    fermerLaVisible();
    // Gives a wrongly eager queued run its chance to fire before the check that it did not.
    laisserPasser();
    EXPECT_EQ(seuleVisible(), "Deux");
    EXPECT_TRUE(journal.isEmpty()) << "ran while a box was still waiting";

    fermerLaVisible();
    ASSERT_TRUE(attendreQue([&] { return !journal.isEmpty(); }, 3000));
    EXPECT_EQ(journal, QStringList{"libre"});
    // The run asked for "Trois", which opened at once since nothing else was waiting, so "ensuite"
    // must wait for it.
    EXPECT_EQ(seuleVisible(), "Trois");

    fermerLaVisible();
    ASSERT_TRUE(attendreQue([&] { return journal.size() == 2; }, 3000));
    EXPECT_EQ(journal, (QStringList{"libre", "ensuite"}));
}

TEST(DialoguesQt, AbandoningDropsTheOpenAndTheWaitingBoxesAndTellsThemOnStandardError)
{
    DialoguesQt d;
    int reponses = 0;
    d.question("Souhaitez-vous réellement quitter Kelmor ?", Suite<bool>([&](bool) { ++reponses; }));
    d.information("La liste des chaînes a été mise à jour.");
    d.question("Arrêter l'enregistrement ?", Suite<bool>([&](bool) { ++reponses; }));
    d.choisirDossier("Dossier d'enregistrement", {}, Suite<QString>([&](QString) { ++reponses; }));
    // Three wait because the first question is the one on screen.
    ASSERT_EQ(d.enAttente(), 3);

    testing::internal::CaptureStderr();
    d.abandonner();
    laisserPasser();
    const std::string sortie = testing::internal::GetCapturedStderr();
    // Each pending box yields one stderr line whose label depends on its kind and on whether it
    // was shown or waiting.
    EXPECT_TRUE(contient(sortie, "Kelmor (boîte fermée sans réponse) : Souhaitez-vous réellement quitter Kelmor ?\n"))
        << sortie;
    EXPECT_TRUE(contient(sortie, "Kelmor (information) : La liste des chaînes a été mise à jour.\n")) << sortie;
    EXPECT_TRUE(contient(sortie, "Kelmor (question sans réponse) : Arrêter l'enregistrement ?\n")) << sortie;
    EXPECT_TRUE(contient(sortie, "Kelmor (dossier non choisi) : Dossier d'enregistrement\n")) << sortie;
    EXPECT_EQ(d.ouvertes(), 0);
    EXPECT_TRUE(visibles().isEmpty());
    EXPECT_EQ(reponses, 0);
}

TEST(DialoguesQt, LosingTheDisplayTellsTheBoxesOnStandardErrorAndLeavesTheirWidgetsAlone)
{
    DialoguesQt d;
    int reponses = 0;
    d.question("Souhaitez-vous réellement quitter Kelmor ?", Suite<bool>([&](bool) { ++reponses; }));
    d.exclamation("Le lecteur s'est arrêté.");
    // The question is shown and the exclamation waits, so the active modal widget is the question
    // box.
    const QPointer<QMessageBox> ouverte = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(ouverte, nullptr);

    testing::internal::CaptureStderr();
    d.perdreAffichage();
    // Told once, whatever follows: the exit handler again, a stop signal during the exit.
    d.perdreAffichage();
    d.abandonner();
    // After the display is lost, new boxes go straight to standard error instead of opening.
    d.message("Aide de Kelmor");
    d.question("Encore ?", Suite<bool>([&](bool) { ++reponses; }));
    laisserPasser();
    const std::string sortie = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contient(sortie, "Kelmor (boîte fermée sans réponse) : Souhaitez-vous réellement quitter Kelmor ?\n"))
        << sortie;
    EXPECT_TRUE(contient(sortie, "Kelmor (erreur) : Le lecteur s'est arrêté.\n")) << sortie;
    EXPECT_EQ(sortie.find("Le lecteur"), sortie.rfind("Le lecteur")) << sortie;
    EXPECT_TRUE(contient(sortie, "Kelmor (message) : Aide de Kelmor\n")) << sortie;
    EXPECT_TRUE(contient(sortie, "Kelmor (question sans réponse) : Encore ?\n")) << sortie;
    // The widget may belong to a display that is gone: it is neither closed nor deleted.
    ASSERT_NE(ouverte, nullptr);
    EXPECT_TRUE(ouverte->isVisible());
    EXPECT_EQ(visibles(), QList<QDialog*>{ouverte.data()});

    // Closed later (by the test here), it answers nothing and lets nothing else show.
    ouverte->button(QMessageBox::Yes)->click();
    laisserPasser();
    EXPECT_TRUE(visibles().isEmpty());
    EXPECT_EQ(reponses, 0);
}
