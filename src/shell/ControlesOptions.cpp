/*
 * Describes every control of the options dialog in one static table and builds a widget from any
 * entry. Each entry gives a tab number, an optional cadre name, its kind, a settings key or an
 * explicit nom, a caption, a tool tip and an item list, and sur may add a row name. NomControle
 * turns key or nom into the object name that CreerControle gives the widget, so an entry alone
 * fixes how its widget is named. CreerControle also chooses the accessible name from the caption
 * and the tool tip.
 */
#include "shell/ControlesOptions.h"

#include "core/ClesParametres.h"
#include "core/Encodage.h"
#include "core/Parametres.h"
#include "panes/Accessibilite.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <vector>

// Tab titles in tab order. The table's section comments pair a tab number n with the title at
// position n − 1, so the entries numbered 5 sit under the fifth title, Codecs.
const QStringList kOngletsOptions = {"Kelmor 1", "Kelmor 2", "Ecran TV", "Favoris",
                                     "Codecs",   "Auto",     "Fichiers", "A propos"};

namespace {
using G = GenreControle;

// Builds an entry stored under a settings key with no nom, so NomControle derives its object name
// from the key. The trailing arguments take items before cadre here, the reverse of autre.
ControleOption cle(int onglet, G genre, const char* cle, const char* legende, const char* infobulle = nullptr,
                   const QStringList* items = nullptr, const char* cadre = nullptr)
{
    // Positions follow the aggregate's member order: tab, cadre, kind, key, nom, caption, tool
    // tip, items.
    return {onglet, cadre, genre, cle, nullptr, legende, infobulle, items};
}

// Builds an entry with no key, such as a button, a text or a list, which NomControle names by nom
// alone. When nom is null, as for the plain texts, the object name is empty.
ControleOption autre(int onglet, G genre, const char* nom, const char* legende, const char* infobulle = nullptr,
                     const char* cadre = nullptr, const QStringList* items = nullptr)
{
    return {onglet, cadre, genre, nullptr, nom, legende, infobulle, items};
}

// Takes the entry by value and returns the copy with its row name set. Entries that share one row
// name sit next to each other in the table, as the video and audio rows of tab 5 show.
ControleOption sur(const char* ligne, ControleOption c)
{
    c.ligne = ligne;
    return c;
}

// The vector is a function-local static: it is built on the first call and kept until the program
// ends. This lets ControlesOptions hand out a span over it.
const std::vector<ControleOption>& table()
{
    // Two entries are written as bare initialisers because they fill slots the helpers cannot. One
    // is the TSPS pair, whose caption holds both radio captions split at the bar. The other is
    // RECP, which has both a key and the nom RECpathTxt, so its object name is RECpathTxt rather
    // than RECPtag. The cadre name FondEnc marks the encoding settings of tab 5, and FondAuto
    // those of tab 6.
    static const std::vector<ControleOption> t = {
        // Kelmor 1
        cle(1, G::Case, "FLX1", "Limiter Kelmor à l'utilisation d'un seul flux",
            "Cocher cette case si votre ligne ne supporte qu'un seul flux vidéo"),
        cle(1, G::Case, "TRAN", "Utiliser les effets de transparence d'Kelmor",
            "A décocher si les transparences sont trop lentes"),
        cle(1, G::Case, "CADR", "Recadrer automatiquement Kelmor sur l'écran",
            "Vérifier qu'Kelmor ne déborde pas de l'écran (non recommandé pour les doubles écrans)"),
        cle(1, G::Case, "FAVI", "Démarrer Kelmor en mode favoris",
            "Placer automatiquement Kelmor en mode favoris au démarrage"),
        cle(1, G::Case, "CHA0", "Mémoriser la chaîne sélectionnée en quittant",
            "Re-sélectionner la dernière chaîne active au prochain démarrage"),
        cle(1, G::Case, "TIME", "Conserver le fichier temporaire de time shifting",
            "Ne pas effacer le fichier TimeShift.mpg en quittant le mode time shifting"),
        cle(1, G::Case, "UVLC", "Utiliser VLC pour regarder les vidéos enregistrées",
            "Regarder les vidéos enregistrées avec VLC et non avec le programme par défaut"),
        cle(1, G::Case, "POS0", "Mémoriser la position d'Kelmor en quittant",
            "Replacer Kelmor à son emplacement actuel au prochain démarrage"),
        cle(1, G::Case, "FAVO", "Afficher les favoris en mode télécommande",
            "Afficher automatiquement les chaînes favorites en passant en mode télécommande"),
        cle(1, G::Case, "AUTO", "Démarrer automatiquement avec la session",
            "Placer automatiquement Kelmor en veille à coté de l'horloge au démarrage de l'ordinateur"),
        cle(1, G::Case, "MINI", "Démarrer Kelmor en mode télécommande",
            "Placer automatiquement Kelmor en mode télécommande au démarrage"),
        cle(1, G::Case, "MTOP", "Télécommande / mini-écran toujours au-dessus",
            "Placer toujours la télécommande Kelmor au-dessus des autres fenêtres"),

        // Kelmor 2
        sur("texture", cle(2, G::Liste, "FOND", "Nom de la texture de fond utilisée :",
                           "Choisir le type de texture à afficher en arrière-plan d'Kelmor", &ListesParametres::FOND)),
        cle(2, G::Case, "SORT", "Trier les chaînes alphabétiquement", "Nécessite de redémarrer Kelmor"),
        sur("clavier", cle(2, G::Case, "CLAV", "Activer les raccourcis clavier :", "Activer les raccourcis clavier")),
        sur("clavier", autre(2, G::Bouton, "ClavierListe", "Afficher la liste",
                             "Afficher la liste des raccourcis clavier du mode télécommande")),
        autre(2, G::Bouton, "Réinitialiser", "Réinitialiser les paramètres de VLC",
              "Reconfigurer VLC avec ses valeurs par défaut"),
        sur("liste", autre(2, G::Bouton, "MAJcfg", "Vérifier les mises à jour des chaînes",
                           "Vérifier en ligne l'existence d'une mise à jour des chaînes")),
        sur("liste", cle(2, G::Case, "CFGA", "Auto",
                         "Réaliser cette vérification automatiquement à chaque démarrage d'Kelmor")),
        autre(2, G::Texte, nullptr, "Programmation des enregistrements par le Guide TV :"),
        sur("avant", cle(2, G::Liste, "AVAN", "Anticiper les enregistrements de",
                         "Démarrer les enregistrements XX minutes avant l'heure programmée via le guide TV",
                         &ListesParametres::MINUTES)),
        sur("avant", autre(2, G::Texte, nullptr, "minutes")),
        sur("apres", cle(2, G::Liste, "APRE", "Prolonger les enregistrements de",
                         "Finir les enregistrements XX minutes après l'heure programmée via le guide TV",
                         &ListesParametres::MINUTES)),
        sur("apres", autre(2, G::Texte, nullptr, "minutes")),

        // Ecran TV
        sur("freeplayer", cle(3, G::Case, "FRPL", "Afficher sur la télévision (*)",
                              "Afficher la chaîne regardée sur la télévision via le mini serveur FreePlayer")),
        sur("freeplayer", autre(3, G::Bouton, "FRPLtexte", "?", "Comment activer le mode FreePlayer de la Freebox ?")),
        cle(3, G::Case, "ORDI", "Ne pas afficher sur le micro en mode FreePlayer",
            "N'afficher l'image que sur la télévision en mode FreePlayer"),
        cle(3, G::Case, "DISP", "Afficher l'écran TV durant l'enregistrement",
            "Regarder l'émission enregistrée (non affichée sinon)"),
        cle(3, G::Case, "OTOP", "Mettre l'écran TV toujours au-dessus (*)"),
        cle(3, G::Case, "FULL", "Lancer l'écran TV en plein écran (*)",
            "Afficher automatiquement les émissions en plein écran"),
        cle(3, G::Case, "TVON", "Ouvrir l'écran TV au lancement",
            "Lire automatiquement la chaîne par défaut au démarrage d'Kelmor"),
        sur("entrelacement", cle(3, G::Case, "INTR", "Désentrelacement de la TV (*) :",
                                 "Activer le désentrelacement de l'image (lecture uniquement)")),
        sur("entrelacement", cle(3, G::Liste, "LACE", nullptr, "Sélectionner le mode de désentrelacement de l'image",
                                 &ListesParametres::LACE)),
        cle(3, G::Curseur, "ZOOM", "Zoom de l'affichage (*) :",
            "Sélectionner le niveau de zoom de l'image à l'écran (taille de la fenêtre)"),
        sur("zoom", autre(3, G::Texte, "ZoomTxt", "100%")),
        sur("zoom", autre(3, G::Bouton, "Zoom100", "100%", "Revenir à un zoom de 100%")),
        autre(3, G::Texte, nullptr, "(*) nécessite de relancer la lecture ou l'enregistrement"),

        // Codecs
        autre(5, G::Texte, nullptr, "Encapsulation MPEG :"),
        {5, nullptr, G::Paire, "TSPS", nullptr,
         "Réaliser une encapsulation PS (normal)|Réaliser une encapsulation TS (streaming)", nullptr},
        cle(5, G::Case, "VENC", "Spécifier les codecs à utiliser pour enregistrer (*)",
            "Encoder les vidéos enregistrées avec des codecs vidéo et audio particuliers"),
        autre(5, G::Texte, nullptr,
              "En cochant cette case, vous pourrez choisir d'encoder au vol les enregistrements avec un meilleur "
              "taux de compression, moyennant une consommation processeur supérieure et une qualité moindre des "
              "fichiers vidéos générés."),
        autre(5, G::Texte, nullptr,
              "Par défaut, le flux est enregistré dans le format de diffusion d'origine correspondant à un volume "
              "disque de 1,2 Go par heure d'enregistrement."),
        autre(5, G::Liste, "Profils", "Profils pré-définis :",
              "Définir les paramètres d'encodage à partir d'un profil pré-défini", "FondEnc", &Encodage::PROFILS),
        // Two lines: "Vidéo" codec "à" rate "Kb/s, zoom" scale "%", and "Audio" codec "à" rate "Kb/s," channels.
        sur("video", cle(5, G::Liste, "VCOD", "Vidéo", nullptr, &Encodage::VCOD, "FondEnc")),
        sur("video", cle(5, G::Saisie, "VDEB", "à", "Indiquer le taux (bitrate) à utiliser pour l'encodage vidéo",
                         nullptr, "FondEnc")),
        sur("video", cle(5, G::Saisie, "VECH", "Kb/s, zoom", "Indiquer le niveau de zoom souhaité pour l'enregistrement",
                         nullptr, "FondEnc")),
        sur("video", autre(5, G::Texte, nullptr, "%", nullptr, "FondEnc")),
        sur("audio", cle(5, G::Liste, "ACOD", "Audio", nullptr, &Encodage::ACOD, "FondEnc")),
        sur("audio", cle(5, G::Saisie, "ADEB", "à", "Indiquer le taux (bitrate) à utiliser pour l'encodage audio",
                         nullptr, "FondEnc")),
        sur("audio", cle(5, G::Liste, "ACAN", "Kb/s,", nullptr, &ListesParametres::ACAN, "FondEnc")),
        sur("capsule", cle(5, G::Liste, "CAPS", "Méthode d'encapsulation :", nullptr, &Encodage::CAPS, "FondEnc")),
        cle(5, G::Case, "AUDO", "N'enregistrer que le flux audio et ignorer la vidéo",
            "Ignorer la flux vidéo et n'enregistrer que le son de l'émission", nullptr, "FondEnc"),
        sur("taille", autre(5, G::Texte, nullptr, "Taille approximative d'une heure :", nullptr, "FondEnc")),
        sur("taille", autre(5, G::Texte, "Taille", "1234 Mo", nullptr, "FondEnc")),
        autre(5, G::Texte, nullptr,
              "Par ailleurs, la compatibilité des fichiers vidéos générés par cette méthode est moins bonne et "
              "certains lecteurs ne les accepteront pas.",
              nullptr, "FondEnc"),
        autre(5, G::Texte, nullptr, "(*) nécessite de relancer l'enregistrement"),

        // Auto
        autre(6, G::Texte, nullptr,
              "Cette option vous permet de lancer un autre programme à la fin de chaque enregistrement automatique. "
              "Cela vous permettra par exemple d'exécuter automatiquement un programme de conversion de format vidéo "
              "des enregistrements que vous aurez programmés et qui se seront déroulés en votre absence."),
        cle(6, G::Case, "AUTR", "Exécuter un programme en fin d'enregistrement",
            "Lancer automatiquement un programme à la fin de chaque enregistrement programmé"),
        sur("programme", autre(6, G::Bouton, "AutoSél", "Sélectionnez le programme à lancer",
                               "Sélectionner l'exécutable à lancer à la fin de chaque enregistrement programmé",
                               "FondAuto")),
        sur("programme", autre(6, G::Bouton, "AutoClear", "X", "Effacer la référence au programme à lancer", "FondAuto")),
        cle(6, G::Valeur, "AUTP", nullptr, nullptr, nullptr, "FondAuto"),
        autre(6, G::Texte, nullptr, "Indiquez la ligne de commande à passer :", nullptr, "FondAuto"),
        cle(6, G::Saisie, "AUTL", nullptr,
            "Indiquer la ligne de commande à passer en utilisant les variables %0, %1 et %2", nullptr, "FondAuto"),
        autre(6, G::Texte, nullptr, "(%0 = répertoire, %1 = nom, %2 = extension)", nullptr, "FondAuto"),

        // Fichiers
        autre(7, G::Texte, nullptr, "Répertoire de sauvegarde des enregistrements :"),
        {7, nullptr, G::Valeur, "RECP", "RECpathTxt", nullptr, nullptr},
        autre(7, G::Bouton, "RECpath0", "Choisir le répertoire...",
              "Sélectionner le répertoire devant accueillir les fichiers enregistrés"),

        // A propos
        autre(8, G::Bouton, "AllerSite", "Site Kelmor", "Aller sur le site web d'Kelmor : "),
        autre(8, G::Bouton, "AllerFAQ", "Aide Kelmor", "Aller sur l'aide en ligne d'Kelmor : "),
        autre(8, G::Bouton, "AllerForums", "Forums Kelmor", "Aller sur les forums d'Kelmor : "),
        sur("version", autre(8, G::Bouton, "MAJexe", "Vérifier les mises à jour d'Kelmor",
                             "Vérifier en ligne l'existence d'une mise à jour d'Kelmor")),
        sur("version", cle(8, G::Case, "EXEA", "Auto",
                           "Réaliser cette vérification automatiquement à chaque démarrage d'Kelmor")),
        autre(8, G::Texte, "Version0", ""),
        autre(8, G::Texte, "Logo0", ""),
    };
    // Returned by reference, so every call sees the same entries in the same order.
    return t;
}
}  // namespace

// The span views the static vector directly. It stays valid for the whole run, and the const
// vector is never resized.
std::span<const ControleOption> ControlesOptions()
{
    return table();
}

// Derives the Qt object name. An explicit nom wins, decoded as UTF-8 because names such as AutoSél
// carry accents. Otherwise the key gets tag appended, FLX1 giving FLX1tag. Otherwise the name is
// an empty string.
QString NomControle(const ControleOption& c)
{
    if (c.nom)
        return QString::fromUtf8(c.nom);
    // Keys are taken as Latin-1; the keys in the table are plain ASCII, where Latin-1 and UTF-8
    // agree.
    if (c.cle)
        return QString::fromLatin1(c.cle) + QStringLiteral("tag");
    return {};
}

// Creates one widget for an entry, owned by parent through Qt's parent-child ownership, and gives
// it its object name, tool tip and accessible name. The caption is put on the widget only for
// Case, Bouton, Texte and Paire; for Liste, Saisie, Curseur and Valeur it is not shown here.
QWidget* CreerControle(const ControleOption& c, QWidget* parent)
{
    // A null caption becomes an empty string, which never ends with a colon. So a captionless
    // control such as LACE is named from its tool tip through nomSelonInfoBulle.
    const QString legende = c.legende ? QString::fromUtf8(c.legende) : QString();
    QWidget* w = nullptr;
    switch (c.genre) {
    case GenreControle::Case:
        w = new QCheckBox(legende, parent);
        break;
    case GenreControle::Liste: {
        auto* l = new QComboBox(parent);
        // Items are copied into the combo box in the order of the shared list; with no list, the
        // box starts empty.
        if (c.items)
            l->addItems(*c.items);
        w = l;
        break;
    }
    case GenreControle::Curseur: {
        auto* s = new QSlider(Qt::Horizontal, parent);
        // For ZOOM, the one Curseur entry, the bounds come from its key's entry when TrouverCle
        // returns one, and otherwise fall back to 0 to 100.
        const CleParametre* k = c.cle ? TrouverCle(c.cle) : nullptr;
        s->setRange(k ? k->min : 0, k ? k->max : 100);
        w = s;
        break;
    }
    case GenreControle::Saisie:
        w = new QLineEdit(parent);
        break;
    case GenreControle::Valeur: {
        auto* l = new QLabel(parent);
        l->setWordWrap(true);
        // Plain text keeps a stored value from ever being taken as rich text, and word wrap lets
        // long values break across lines.
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
    }
    case GenreControle::Paire: {
        // The first option stores 2, the second 1; they are the children `tag(2)` and `tag(1)`.
        auto* cadre = new QWidget(parent);
        auto* v = new QVBoxLayout(cadre);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        // Split at the bar, the TSPS caption gives the PS option first and the TS option second.
        // value() yields an empty caption if a part is missing.
        const QStringList legendes = legende.split(u'|');
        // The group is parented to the frame, and its default exclusivity lets only one of the two
        // radios be checked.
        auto* groupe = new QButtonGroup(cadre);
        // For TSPS, i = 0 gives the id 2 and the name TSPStag(2), and i = 1 gives the id 1 and
        // TSPStag(1).
        for (int i = 0; i < 2; ++i) {
            auto* r = new QRadioButton(legendes.value(i), cadre);
            r->setObjectName(NomControle(c) + QStringLiteral("(%1)").arg(2 - i));
            groupe->addButton(r, 2 - i);
            v->addWidget(r);
        }
        w = cadre;
        break;
    }
    case GenreControle::Bouton:
        w = new QPushButton(legende, parent);
        break;
    case GenreControle::Texte: {
        // Texte entries are labels whose caption is the text itself, wrapped over several lines
        // when long.
        auto* l = new QLabel(legende, parent);
        l->setWordWrap(true);
        w = l;
        break;
    }
    }
    // Set after the switch, so every kind carries the entry's name, the Paire frame included; the
    // frame's radios already got theirs with the suffix.
    w->setObjectName(NomControle(c));
    const QString infoBulle = c.infobulle ? QString::fromUtf8(c.infobulle) : QString();
    // Worked cases for the naming rule below. Every check box and push button goes to
    // nommerBouton. VDEB, captioned with a plain word, and AVAN, whose caption lacks a colon, are
    // named from their tool tips. FOND and ZOOM, whose captions end with a colon, are not, and
    // neither is any Texte.
    if (!infoBulle.isEmpty())
        w->setToolTip(infoBulle);
    // What a screen reader says: a caption that says something, else the tool tip. A text
    // before the control names it when it is a label of its own (ending with ":"), not a part
    // of a sentence ("à", "Kb/s, zoom").
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        nommerBouton(b, infoBulle);
    else if (!infoBulle.isEmpty() && c.genre != GenreControle::Texte && !legende.trimmed().endsWith(u':'))
        w->setAccessibleName(nomSelonInfoBulle(infoBulle));
    // The widget belongs to parent, or to the caller when parent is null.
    return w;
}
