/*
 * Shows a small ribbon of 16-pixel icons on a grid, folded to its first icon alone or opened to
 * seven cells by two. The first icon toggles the fold through plier, which resizes the frame and
 * shows or hides the rest. The other icons forward their clicks as signals, and the slider
 * forwards the user's moves as sizeBar2Change. The afficher methods set each toggle's face from
 * two prepared ones. afficherPasChaine keeps the channel-step icons visible only while the ribbon
 * is open and a step exists that way.
 */
#include "panes/RubanCommande.h"

#include "panes/Accessibilite.h"
#include "panes/Boutons.h"
#include "panes/Pictogrammes.h"

#include <QPushButton>
#include <QSlider>

namespace {
QPushButton* creerIcone(QWidget* parent, const char* nom, Pictogramme image, const char* infoBulle, int x, int y,
                        int face = 0)
{
    auto* b = nouveauBouton(parent, nom, QString(), QString::fromUtf8(infoBulle));
    // x and y count 16-pixel cells: cell (6, 1) is placed at 96, 16, the last icon of the second
    // row.
    b->setGeometry(x * 16, y * 16, 16, 16);
    // face 0 is the default, and the afficher methods change the toggles' faces later.
    b->setIcon(FacesPictogramme(image)[std::size_t(face)]);
    b->setIconSize(QSize(12, 12));
    // By Tab only, as the compact row.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QSlider* creerTaille(QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QStringLiteral("SizeBar2"));
    s->setToolTip(QStringLiteral(" Régler la taille de la fenêtre "));
    s->setAccessibleName(nomSelonInfoBulle(s->toolTip()));
    // The range is 35 to 500, starting at 100.
    s->setRange(35, 500);
    s->setValue(100);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setFocusPolicy(Qt::TabFocus);
    // The slider starts at x = 32 and is 80 wide, so it covers cells 2 to 6 of the first row and
    // ends at 112, the open ribbon's right edge. At 18 high it runs 2 pixels past the first row.
    s->setGeometry(32, 0, 80, 18);
    return s;
}
}  // namespace

RubanCommande::RubanCommande(QWidget* parent)
    : QFrame(parent),
      SizeBar0(creerIcone(this, "SizeBar0", Pictogramme::Ruban, " Ouvrir le ruban de commande ", 0, 0)),
      SizeBarF(creerIcone(this, "SizeBarF", Pictogramme::PleinEcran,
                          " Regarder la chaîne en plein écran / mode fenêtre ", 1, 0)),
      SizeBar2(creerTaille(this)),
      // In the mini-screen: the mini-screen's "on" face, to leave it.
      SizeBar1(creerIcone(this, "SizeBar1", Pictogramme::MiniEcran, " Quitter le mode mini-écran ", 0, 1, 1)),
      SizeBarTop(creerIcone(this, "SizeBarTop", Pictogramme::AuDessus, " Placer Kelmor toujours au-dessus ", 1, 1)),
      SizeBarM(creerIcone(this, "SizeBarM", Pictogramme::Precedente, " Passer à la chaîne précédente ", 2, 1)),
      SizeBarP(creerIcone(this, "SizeBarP", Pictogramme::Suivante, " Passer à la chaîne suivante ", 3, 1)),
      SizeBarRec(creerIcone(this, "SizeBarRec", Pictogramme::Enregistrer,
                            " Enregistrer cette chaîne / Stopper l'enregistrement ", 4, 1)),
      SizeBarSnap(creerIcone(this, "SizeBarSnap", Pictogramme::Photo, " Photographier l'image affichée ", 5, 1)),
      SizeBarMute(creerIcone(this, "SizeBarMute", Pictogramme::Son, " Couper le son ", 6, 1)),
      SizeBar0B(FacesPictogramme(Pictogramme::Ruban)),
      SizeBarFB(FacesPictogramme(Pictogramme::PleinEcran)),
      SizeBarTopB(FacesPictogramme(Pictogramme::AuDessus)),
      SizeBarRecB(FacesPictogramme(Pictogramme::Enregistrer)),
      SizeBarMuteB(FacesPictogramme(Pictogramme::Son))
{
    setObjectName(QStringLiteral("SizeBar"));
    setAutoFillBackground(true);
    // SizeBar0 is left out of this table because it folds the ribbon itself rather than forwarding
    // a signal.
    const std::pair<QPushButton*, void (RubanCommande::*)()> boutons[] = {
        {SizeBar1, &RubanCommande::SizeBar1_Click},       {SizeBarF, &RubanCommande::SizeBarF_Click},
        {SizeBarTop, &RubanCommande::SizeBarTop_Click},   {SizeBarM, &RubanCommande::SizeBarM_Click},
        {SizeBarP, &RubanCommande::SizeBarP_Click},       {SizeBarRec, &RubanCommande::SizeBarRec_Click},
        {SizeBarSnap, &RubanCommande::SizeBarSnap_Click}, {SizeBarMute, &RubanCommande::SizeBarMute_Click}};
    for (const auto& [bouton, signal] : boutons)
        connect(bouton, &QPushButton::clicked, this, signal);
    connect(SizeBar0, &QPushButton::clicked, this, [this] { plier(!ouvert_); });
    connect(SizeBar2, &QSlider::valueChanged, this, [this](int v) {
        if (!parCode_)
            emit sizeBar2Change(v);
    });
    // The ribbon starts folded at 16 by 16, with only SizeBar0 shown.
    plier(false);
}

void RubanCommande::plier(bool ouvert)
{
    ouvert_ = ouvert;
    // Open, the 7 by 2 cells give 112 by 32 pixels, enough for the second row's icons at cells 0
    // to 6.
    resize(ouvert ? QSize(7 * 16, 2 * 16) : QSize(16, 16));
    // The fold icon shows face 1 while the ribbon is open.
    SizeBar0->setIcon(SizeBar0B[ouvert]);
    montrerIcones();
}

void RubanCommande::montrerIcones()
{
    // Folded, the icons out of sight are hidden, not only cut off: neither the Tab key nor a
    // screen reader finds them.
    for (QWidget* w : std::initializer_list<QWidget*>{SizeBarF, SizeBar2, SizeBar1, SizeBarTop, SizeBarRec, SizeBarSnap,
                                                      SizeBarMute})
        w->setVisible(ouvert_);
    // A step icon needs both the ribbon open and a channel that way.
    SizeBarM->setVisible(ouvert_ && precedente_);
    SizeBarP->setVisible(ouvert_ && suivante_);
}

void RubanCommande::afficherMuet(bool muet)
{
    SizeBarMute->setIcon(SizeBarMuteB[muet]);
}

void RubanCommande::afficherRec(bool enregistrement)
{
    SizeBarRec->setIcon(SizeBarRecB[enregistrement]);
}

void RubanCommande::afficherAuDessus(bool auDessus)
{
    SizeBarTop->setIcon(SizeBarTopB[auDessus]);
}

void RubanCommande::afficherPasChaine(bool precedente, bool suivante)
{
    // Stored so that a later opening of the ribbon respects them; montrerIcones applies them now.
    precedente_ = precedente;
    suivante_ = suivante;
    montrerIcones();
}

void RubanCommande::afficherPleinEcran(bool pleinEcran)
{
    SizeBarF->setIcon(SizeBarFB[pleinEcran]);
}

void RubanCommande::afficherCurseur(int valeur)
{
    // While parCode_ is set, sizeBar2Change is not emitted for this value.
    parCode_ = true;
    SizeBar2->setValue(valeur);
    parCode_ = false;
}
