/*
 * Turns one clock tick into the ordered list of actions the window must carry out, and formats the
 * texts those actions show. DeciderTicHorloge reads the wall clock and the state in EntreeHorloge,
 * and changes the markers of `liste` in place: "A" becomes "E" at the start, and "E" or "S"
 * becomes "X" at the end, with replanifier inserting the next occurrence of a recurrent entry. The
 * `ligne` indexes in the returned actions refer to the list as left by the tick. The start and end
 * instants come from InstantsCivils, so an hour change does not shorten or lengthen an entry.
 */
#include "engine/DecisionsHorloge.h"

#include "engine/InstantsCivils.h"
#include "engine/ProgListe.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace {

// Pads with zeros and keeps the last two characters: 7 gives "007", then "07"; a value of 100 or
// more keeps only its last two digits.
QString deuxChiffres(qint64 n)
{
    return (QStringLiteral("00") + QString::number(n)).right(2);
}

QString dateHeure(const LigneProgramme& l)
{
    return QStringLiteral("le ") + l.date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ")
           + l.debut.toString(QStringLiteral("HH:mm"));
}

// A zero or negative duration counts as complete; otherwise the share is clamped, so 30 of 120
// gives 0.25 and 150 of 120 gives 1.
double fraction(qint64 depuisDebut, qint64 duree)
{
    if (duree <= 0)
        return 1.0;
    return std::clamp(static_cast<double>(depuisDebut) / static_cast<double>(duree), 0.0, 1.0);
}

// Plans the next occurrence of the recurrent entry i (already marked "[X]"): the first one
// whose end is still to come and that overlaps no other entry. An occurrence that would
// overlap another entry is skipped rather than deleting that entry, and the user is told.
void replanifier(ProgListe& liste, int i, const QDate& aujourdhui, qint64 minuteMaintenant,
                 std::vector<ActionHorloge>& informations)
{
    // Copied, so the entry's channel and frequency stay at hand while `n` moves from date to date
    // and the list grows.
    const LigneProgramme e = liste.ligne(i);
    LigneProgramme n = e;
    // The new occurrence waits to start, as DeciderTicHorloge expects of a due entry.
    n.marqueur = u'A';
    std::optional<LigneProgramme> ecartee;
    for (;;) {
        // Each pass moves on from the previous candidate; an invalid date ends the search with
        // nothing inserted and nothing said.
        n.date = ProchaineDateApresFin(n.date, e.frequence, aujourdhui);
        if (!n.date.isValid())
            return;
        // A candidate whose end has already passed is skipped, and the next date is tried.
        if (minuteMaintenant >= n.minuteFin())
            continue;
        bool collision = false;
        // Every other entry is checked; `i`, the finished occurrence, is left out.
        for (int j = 0; j < liste.nombre() && !collision; ++j)
            collision = j != i && liste.ligne(j).chevauche(n);
        if (!collision)
            break;
        // Only the first skipped candidate is named in the message, even when several were
        // skipped.
        if (!ecartee)
            ecartee = n;
    }
    const int k = liste.indexInsertion(n.minuteDebut());
    liste.inserer(k, n);
    if (ecartee) {
        ActionHorloge a{ActionHorloge::Informer};
        a.texte = QStringLiteral("L'enregistrement récurrent de ") + e.chaine + QStringLiteral(" prévu ")
                  + dateHeure(*ecartee) + QStringLiteral(" empiète sur une autre programmation.\n")
                  + QStringLiteral("Il est reporté ") + dateHeure(n) + u'.';
        informations.push_back(a);
    }
}

// Whether `date` at `heure` is a time of `maintenant`'s zone (the spring change skips an hour).
bool heureExiste(const QDateTime& maintenant, const QDate& date, const QTime& heure)
{
    // No civil instant for that date and time in the zone means the clocks skipped it.
    return !InstantsCivils(date, heure, maintenant).empty();
}

// Splits on spaces and tabs outside quotes, and drops the quotes themselves. Only the quote that
// opened a group closes it, and text next to a group joins it. `a "b c" ''` gives "a", "b c" and
// an empty argument, because `present` keeps an empty quoted group. An unclosed quote runs to the
// end of the line.
QStringList decouperArguments(const QString& texte)
{
    QStringList args;
    QString courant;
    QChar guillemet;  // the quote that opened the current group, null outside one
    bool present = false;
    for (const QChar c : texte) {
        if (guillemet.isNull() && (c == u'"' || c == u'\'')) {
            guillemet = c;
            present = true;
        } else if (c == guillemet) {
            guillemet = QChar();
        } else if (guillemet.isNull() && (c == u' ' || c == u'\t')) {
            if (present)
                args << courant;
            courant.clear();
            present = false;
        } else {
            courant += c;
            present = true;
        }
    }
    if (present)
        args << courant;
    return args;
}

}  // namespace

qint64 InstantDebutEntree(const LigneProgramme& e, const QDateTime& maintenant)
{
    const qint64 now = maintenant.toMSecsSinceEpoch();
    // When InstantDebut gives no instant, the start counts as now.
    return InstantDebut(e.date, e.debut, now, maintenant).value_or(now);
}

std::optional<qint64> InstantFinEntree(const LigneProgramme& e, qint64 debutMs, const QDateTime& reference)
{
    return PremierInstantApres(e.dateFin(), e.fin, debutMs, reference);
}

qint64 ResteAuDepart(const LigneProgramme& e, const QDateTime& maintenant)
{
    const qint64 now = maintenant.toMSecsSinceEpoch();
    // The end is looked for after the start instant. With a start of 20:00 and an end of 01:00,
    // the end is taken on the end date, after that start.
    if (const auto fin = InstantFinEntree(e, InstantDebutEntree(e, maintenant), maintenant))
        return *fin - now;
    // The end is in the hour the spring change skips: as the wall clock counts it.
    return (e.secondeFin() - SecondeCivile(maintenant.date(), maintenant.time())) * 1000 - maintenant.time().msec();
}

QString MessageChaineAbsente(const LigneProgramme& e)
{
    QString texte = QStringLiteral("L'enregistrement programmé ") + dateHeure(e) + QStringLiteral(" sur « ")
                    + e.chaine + QStringLiteral(" » n'a pas eu lieu :\n")
                    + QStringLiteral("cette chaîne ne figure plus dans la liste des chaînes.");
    if (e.recurrent())
        texte += QStringLiteral("\n\nLes enregistrements suivants de cette programmation récurrente\n"
                                "n'auront pas lieu non plus : programmez-la de nouveau sur une chaîne de la liste.");
    return texte;
}

QString MessageSautHorloge(const QString& chaine, qint64 ecartMs)
{
    // Rounded to the nearest minute: 90 000 ms gives 2, then "00:02", and 89 999 ms gives 1.
    const qint64 minutes = (std::abs(ecartMs) + 30000) / 60000;
    return QStringLiteral("L'heure de l'ordinateur a été ") + (ecartMs > 0 ? QStringLiteral("avancée") : QStringLiteral("retardée"))
           + QStringLiteral(" de ") + deuxChiffres(minutes / 60) + u':' + deuxChiffres(minutes % 60)
           + QStringLiteral(" pendant l'enregistrement programmé de « ") + chaine + QStringLiteral(" ».\n")
           + QStringLiteral("Il dure tout de même le temps prévu.");
}

QString MessageHeureSautee(const LigneProgramme& e)
{
    return QStringLiteral("L'enregistrement programmé ") + dateHeure(e) + QStringLiteral(" sur « ") + e.chaine
           + QStringLiteral(" » n'a pas eu lieu :\n")
           + QStringLiteral("cette heure n'existe pas ce jour-là (passage à l'heure d'été).");
}

QString MessageAttenteDemarrage(const LigneProgramme& e)
{
    return QStringLiteral("L'enregistrement programmé ") + dateHeure(e) + QStringLiteral(" sur « ") + e.chaine
           + QStringLiteral(" » n'a pas eu lieu :\n")
           + QStringLiteral("Kelmor attendait encore une réponse à une question de son démarrage.");
}

QString TexteTaille(std::int64_t octets)
{
    // Whole MiB, rounded down: 3 145 727 bytes gives "2 Mo"; a negative size shows as "0 Mo".
    return QString::number(std::max<std::int64_t>(octets, 0) / 1048576) + QStringLiteral(" Mo");
}

QString TexteTempsRestant(const QString& texteTaille, qint64 minutesRestantes)
{
    // A negative count shows as 00:00; 125 minutes gives "02:05".
    const qint64 m = std::max<qint64>(minutesRestantes, 0);
    return texteTaille + QStringLiteral(" (-- ") + deuxChiffres(m / 60) + u':' + deuxChiffres(m % 60) + u')';
}

std::optional<QString> AfficherEspaceLibre(std::int64_t octetsLibres)
{
    // A negative size means it is unknown.
    if (octetsLibres < 0)
        return std::nullopt;
    const QLocale fr(QLocale::French, QLocale::France);
    // GiB with two decimals in the French format, then trailing zeros are trimmed: 1.50 gives "1,5
    // Go" and 2.00 gives "2 Go".
    QString s = fr.toString(static_cast<double>(octetsLibres) / 1073741824.0, 'f', 2);
    const QString virgule = fr.decimalPoint();
    if (s.endsWith(virgule + QStringLiteral("00")))
        s.chop(virgule.size() + 2);
    else if (s.endsWith(u'0'))
        s.chop(1);
    return s + QStringLiteral(" Go");
}

std::optional<double> FractionEspaceLibre(std::int64_t octetsLibres, std::int64_t octetsTotal)
{
    if (octetsLibres < 0 || octetsTotal <= 0)
        return std::nullopt;
    return fraction(octetsLibres, octetsTotal);
}

QString AvisExtinction()
{
    return QStringLiteral(
        "L'extinction de l'ordinateur à la fin de cet enregistrement a été programmé par Kelmor. "
        "Cliquez sur le gros bouton vert [Annuler l'extinction automatique] dans la fenêtre "
        "d'Kelmor pour interrompre ce processus.");
}

CommandeProgramme CommandeApresEnregistrement(const QString& programme, const QString& arguments,
                                              const QString& fichier)
{
    // With no dot after the last slash there is no extension. "/rec/film.ts" gives "/rec", "film"
    // and "ts"; "a/b" gives "a", "b" and an empty extension. With no slash, the folder is empty.
    const qsizetype p = fichier.lastIndexOf(u'/');
    qsizetype q = fichier.lastIndexOf(u'.');
    if (q <= p)
        q = fichier.size();
    const QString valeurs[3] = {fichier.left(std::max<qsizetype>(p, 0)), fichier.mid(p + 1, q - p - 1),
                                fichier.mid(q + 1)};
    CommandeProgramme c{programme, {}};
    for (const QString& a : decouperArguments(arguments)) {
        QString r;
        for (qsizetype i = 0; i < a.size(); ++i) {
            // Only %0, %1 and %2 are replaced, and `i` skips the digit. Any other "%" sequence, or
            // a "%" at the end, is kept as written.
            if (a.at(i) == u'%' && i + 1 < a.size() && a.at(i + 1) >= u'0' && a.at(i + 1) <= u'2') {
                r += valeurs[a.at(i + 1).unicode() - u'0'];
                ++i;
            } else {
                r += a.at(i);
            }
        }
        c.arguments << r;
    }
    return c;
}

std::vector<ActionHorloge> DeciderTicHorloge(ProgListe& liste, const EntreeHorloge& entree)
{
    std::vector<ActionHorloge> actions;
    const QDate jour = entree.maintenant.date();
    const QTime heure = entree.maintenant.time();
    const qint64 seconde = SecondeCivile(jour, heure);
    // Civil second and minute counts of the wall clock, in the same scale as the entries'
    // secondeDebut and minuteFin.
    const qint64 minute = MinuteCivile(jour, heure);

    // Passed by a whole second, counted in elapsed time: a change of hour moves no duration.
    if (entree.resteEnregistrementMs && *entree.resteEnregistrementMs <= -1000)
        actions.push_back({ActionHorloge::ArreterEnregistrementManuel});

    // With its end held, a running entry could still run when the clock, set forward, makes
    // the next one due: the next one takes over, as it would have at the wall clock's end.
    bool autreDue = false;
    // Stops at the first waiting entry whose start has passed and whose end has not.
    for (int i = 0; i < liste.nombre() && !autreDue; ++i) {
        const LigneProgramme& e = liste.ligne(i);
        autreDue = e.marqueur == u'A' && seconde > e.secondeDebut() && seconde <= e.secondeFin();
    }

    for (int i = 0; i < liste.nombre(); ++i) {
        LigneProgramme e = liste.ligne(i);
        const qint64 duree = e.secondeFin() - e.secondeDebut();

        // A waiting entry whose start has passed either was missed entirely or must start now.
        if (e.marqueur == u'A' && seconde > e.secondeDebut()) {
            if (seconde > e.secondeFin()) {
                // Seen only after its end (the computer slept): nothing left to record.
                e.marqueur = u'X';
                liste.remplacer(i, e);
                // Its whole time was in the hour the clocks skipped, or went by while start-up
                // waited for an answer before the clock could run: the user must know.
                const bool sautee = !heureExiste(entree.maintenant, e.date, e.debut);
                // On the first tick, a missed entry went by while start-up was still waiting, so
                // it is reported even though its hour existed.
                if (sautee || entree.premierTic) {
                    ActionHorloge a{ActionHorloge::Avertir};
                    a.ligne = i;
                    a.texte = sautee ? MessageHeureSautee(e) : MessageAttenteDemarrage(e);
                    actions.push_back(a);
                }
                // No recorder runs for this entry, so the moved-occurrence notice goes straight
                // into `actions`.
                if (e.recurrent())
                    replanifier(liste, i, jour, minute, actions);
                continue;
            }
            e.marqueur = u'E';
            int k = -1;
            // When several channels bear the same name, the last one found is used.
            for (int j = 0; j < entree.chaines.size(); ++j)
                if (entree.chaines.at(j) == e.chaine)
                    k = j;
            if (k < 0) {
                // Nothing is recorded, and the user learns it after the tick.
                e.marqueur = u'X';
                liste.remplacer(i, e);
                ActionHorloge a{ActionHorloge::Avertir};
                a.ligne = i;
                a.texte = MessageChaineAbsente(e);
                actions.push_back(a);
                continue;
            }
            liste.remplacer(i, e);
            ActionHorloge a{ActionHorloge::DemarrerProgramme};
            a.ligne = i;
            a.indexChaine = k;
            a.chaine = entree.chaines.at(k);
            // An entry started late shows its progress so far: 30 minutes into a 120-minute entry
            // gives 0.25.
            a.progression = fraction(seconde - e.secondeDebut(), duree);
            a.resteMs = ResteAuDepart(e, entree.maintenant);
            a.debutMs = InstantDebutEntree(e, entree.maintenant);
            actions.push_back(a);
            continue;
        }
        if (!e.enCours())
            continue;

        // Once started, the end is counted in elapsed time.
        const std::optional<qint64>& reste = entree.resteProgrammeMs;
        // With a held remaining time, the end has passed once it is a whole second overdue or
        // another entry is due; without one, the wall clock decides.
        const bool finPassee = reste ? *reste <= -1000 || autreDue : seconde > e.secondeFin();
        const qint64 ecouleMs = reste ? duree * 1000 - *reste : (seconde - e.secondeDebut()) * 1000;
        // Minutes are rounded up: 60 001 ms left shows 2 minutes and 60 000 ms shows 1.
        const qint64 minutesRestantes = reste ? (*reste + 59999) / 60000 : e.minuteFin() - minute;
        const bool arretDemande = e.marqueur == u'S';
        // A recorder that fails once the end has come, or after the user's stop, ended normally.
        const bool echec = entree.echecEnregistrement && !arretDemande && !finPassee;
        ActionHorloge suivi{ActionHorloge::SuivreProgramme};
        suivi.ligne = i;
        suivi.progression = fraction(ecouleMs, duree * 1000);
        // While the file does not exist yet, the text of the previous tick is kept.
        suivi.texteTaille = entree.tailleFichier >= 0 ? TexteTaille(entree.tailleFichier) : entree.texteTaille;
        suivi.texte = TexteTempsRestant(suivi.texteTaille, minutesRestantes);
        actions.push_back(suivi);
        if (!arretDemande && !finPassee && !echec)
            continue;

        e.marqueur = u'X';
        liste.remplacer(i, e);
        std::vector<ActionHorloge> informations;
        // Notices from replanifier are held back and appended after TerminerProgramme and whatever
        // follows it.
        if (e.recurrent())
            replanifier(liste, i, jour, minute, informations);
        ActionHorloge fin{ActionHorloge::TerminerProgramme};
        fin.ligne = i;
        actions.push_back(fin);
        if (echec) {
            // The user's program would work on a broken file, and a shutdown would hide the news.
            if (!entree.echecEnregistrement->isEmpty()) {
                ActionHorloge a{ActionHorloge::Avertir};
                a.ligne = i;
                a.texte = *entree.echecEnregistrement;
                actions.push_back(a);
            }
        } else if (entree.programmeApres) {
            const CommandeProgramme c =
                CommandeApresEnregistrement(entree.programme, entree.argumentsProgramme, entree.fichierEnregistre);
            ActionHorloge a{ActionHorloge::LancerProgrammeApres};
            a.ligne = i;
            a.programme = c.programme;
            a.arguments = c.arguments;
            actions.push_back(a);
        } else if (entree.extinction && !arretDemande) {
            ActionHorloge a{ActionHorloge::ProgrammerExtinction};
            a.ligne = i;
            a.texte = AvisExtinction();
            actions.push_back(a);
        }
        // Told after the recorder is stopped, so that a message box never keeps it running.
        actions.insert(actions.end(), informations.begin(), informations.end());
    }
    // Added after every entry has been handled, so the window's title reflects the final markers.
    actions.push_back({ActionHorloge::ActualiserTitre});
    return actions;
}
