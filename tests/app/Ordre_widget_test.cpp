// The order of the clock, the answers and the close: every question that can change the
// players or the schedule, answered at each step of an entry's start and end.
#include "engine/EnregistrementManuel.h"
#include "engine/Programmation.h"
#include "engine/Transport.h"
#include "support/BancApplication.h"

#include <gtest/gtest.h>

#include <set>

namespace {
const QDate kJour(2026, 12, 9);

struct BancOrdre : BancApplication {
    explicit BancOrdre(const QByteArray& autres)
    {
        installerVlc();
        ecrire("Kelmor.cfg", playlist({"TF1", "France 2", "M6"}));
        ecrire("Kelmor.ini", "MONO=0\nPROG=[A] 09/12/2026 20:05 - 20:35 > M6 (1)\n" + autres);
        EXPECT_TRUE(demarrer());
        dialogues.messages.clear();
        // Every wait and every close takes its time, and the user answers when the test says.
        horloge.immediat = false;
        lecteurs.fermeturesDifferees = true;
        dialogues.retenir = true;
    }
    Composition& c() { return app->parties(); }
    void allerA(const QTime& t) { horloge.avancer(horloge.maintenant().msecsTo(QDateTime(kJour, t))); }
    void attendre() { EXPECT_TRUE(attendreSequences()) << "a sequence never ended"; }
    // The same, a question asked again meanwhile (the list or the state changed since it was
    // first asked) answered as the case answered it.
    void regler(bool oui)
    {
        for (int i = 0; i < 20; ++i) {
            attendre();
            if (!dialogues.repondre(oui))
                return;
        }
        ADD_FAILURE() << "asked again and again";
    }
    std::set<RoleLecteur> joueurs()
    {
        std::set<RoleLecteur> r;
        for (const auto& [role, actif] : lecteurs.actifs)
            if (actif)
                r.insert(role);
        return r;
    }
};

enum class Bord { Debut, Fin };
enum class Moment { Avant, FermetureLecteurs, SecondeApres, Apres };

struct Question {
    const char* nom;
    std::vector<Bord> bords;  // the edges where it can be asked
    QByteArray autres;        // more schedule entries
    std::function<void(BancOrdre&)> preparer;  // what plays before the entry's start
    std::function<void(BancOrdre&, Bord)> poser;
};

void enregistrerTF1(BancOrdre& b)
{
    b.c().moteur.Chaines_Click(0);
    b.c().enregistrement.Rec_Click();
}

const std::vector<Question>& questions()
{
    const std::vector<Bord> deux{Bord::Debut, Bord::Fin};
    // A scheduled recording refuses every manual activity: these ask only at its start.
    const std::vector<Bord> debut{Bord::Debut};
    static const std::vector<Question> q{
        {"Effacer", deux, {}, {}, [](BancOrdre& b, Bord) { b.c().programmation.ToutSupprimer_Click(); }},
        {"Supprimer", deux, {}, {}, [](BancOrdre& b, Bord) {
             b.c().programmation.ProgListe_Click(0);
             b.c().programmation.SupprimerSelection_Click();
         }},
        // At the start edge, the entry that ends as M6's starts is the one stopped.
        {"Stopper", deux, "PROG=[A] 09/12/2026 19:30 - 20:04 > TF1 (1)\n",
         [](BancOrdre& b) {
             b.allerA(QTime(19, 30, 1));
             b.app->Horloge_Timer();
         },
         [](BancOrdre& b, Bord bord) {
             b.c().programmation.ProgListe_Click(bord == Bord::Debut ? 0 : 1);
             b.c().programmation.Stopper_Click();
         }},
        // At the end edge, the entry edited is the next one.
        {"Modifier", deux, "PROG=[A] 09/12/2026 21:00 - 21:30 > France 2 (1)\n", {}, [](BancOrdre& b, Bord bord) {
             b.c().programmation.ProgListe_Click(bord == Bord::Debut ? 0 : 1);
             b.c().programmation.Modifier_Click();
         }},
        {"Enregistrer une autre chaîne", debut, {}, enregistrerTF1, [](BancOrdre& b, Bord) {
             b.c().moteur.Chaines_Click(1);
             b.c().enregistrement.Rec_Click();
         }},
        {"Regarder", debut, {}, enregistrerTF1, [](BancOrdre& b, Bord) { b.c().transport.Play_Click(); }},
        {"Différé", debut, {}, enregistrerTF1, [](BancOrdre& b, Bord) { b.c().transport.Shift_Click(); }},
        {"Quitter le différé", debut, {}, [](BancOrdre& b) { b.c().transport.Shift_Click(); },
         [](BancOrdre& b, Bord) { b.c().moteur.StopAll_Click(); }},
        {"Quitter", deux, {}, enregistrerTF1, [](BancOrdre& b, Bord) { b.app->Form_QueryUnload(true); }},
    };
    return q;
}

// What runs is what the state and the schedule show, and a due entry records.
void verifier(BancOrdre& b, const std::string& cas)
{
    SCOPED_TRACE(cas);
    const Session& s = b.c().session;
    if (b.app->fermeture() == EtatFermeture::Terminee) {
        EXPECT_TRUE(b.lecteurs.aucunEnCours()) << "a player outlived the close";
        return;
    }
    std::set<RoleLecteur> attendus;
    if (s.Etat == EtatLecteur::Lecture)
        attendus = {RoleLecteur::Regarder};
    else if (s.Etat == EtatLecteur::Enregistrement || s.Etat == EtatLecteur::Programme)
        attendus = {RoleLecteur::Enregistreur};
    else if (s.Etat == EtatLecteur::Differe)
        attendus = {RoleLecteur::DiffereEnregistreur, RoleLecteur::DiffereLecteur};
    EXPECT_EQ(b.joueurs(), attendus) << "state " << int(s.Etat);

    const QDateTime maintenant = b.horloge.maintenant();
    int enCours = 0;
    for (const LigneProgramme& l : s.programmes.lignes()) {
        if (l.marqueur == u'E')
            ++enCours;
        const bool du = l.minuteDebut() <= MinuteCivile(maintenant.date(), maintenant.time())
                        && MinuteCivile(maintenant.date(), maintenant.time()) < l.minuteFin();
        if (du) {
            EXPECT_EQ(l.marqueur, QChar(u'E')) << "a due entry does not record: " << l.texte().toStdString();
        }
    }
    EXPECT_EQ(enCours, s.Etat == EtatLecteur::Programme ? 1 : 0) << "the schedule and the state disagree";
}
}  // namespace

TEST(Application, EveryQuestionAnsweredAtEveryStepOfAnEntrysStartAndEndLeavesNothingRunningUnseen)
{
    for (const Question& q : questions())
        for (const Bord bord : q.bords)
            for (const Moment moment : {Moment::Avant, Moment::FermetureLecteurs, Moment::SecondeApres, Moment::Apres})
                for (const bool oui : {true, false}) {
                    const std::string cas = std::string(q.nom) + (bord == Bord::Debut ? ", start" : ", end")
                                            + ", step " + std::to_string(int(moment)) + (oui ? ", Oui" : ", Non");
                    SCOPED_TRACE(cas);
                    BancOrdre b(q.autres);
                    if (q.preparer)
                        q.preparer(b);
                    b.attendre();
                    ASSERT_EQ(b.dialogues.retenues(), 0);
                    // A tick starts an entry once its minute has begun.
                    QTime tic(20, 5, 1);
                    if (bord == Bord::Fin) {
                        b.allerA(tic);
                        b.app->Horloge_Timer();
                        b.attendre();
                        ASSERT_EQ(b.c().session.Etat, EtatLecteur::Programme);
                        tic = QTime(20, 35, 1);
                    }
                    b.allerA(tic.addSecs(-5));
                    q.poser(b, bord);
                    ASSERT_EQ(b.dialogues.retenues(), 1) << "nothing asked";
                    const QString question = b.dialogues.messages.back().texte;
                    // Answered by the case, at its step, and never before.
                    const auto repondre = [&] {
                        ASSERT_EQ(b.dialogues.retenues(), 1);
                        EXPECT_EQ(b.dialogues.messages.back().texte, question);
                        b.dialogues.repondre(oui);
                    };
                    if (moment == Moment::Avant)
                        repondre();
                    b.allerA(tic);
                    b.app->Horloge_Timer();
                    if (moment == Moment::FermetureLecteurs)
                        repondre();
                    b.lecteurs.signalerFermetures();
                    if (moment == Moment::SecondeApres)
                        repondre();
                    b.attendre();
                    if (moment == Moment::Apres)
                        repondre();
                    b.regler(oui);
                    // The clock's next tick sees what the answers left.
                    b.horloge.avancer(10000);
                    b.app->Horloge_Timer();
                    b.regler(oui);
                    verifier(b, cas);
                }
}
