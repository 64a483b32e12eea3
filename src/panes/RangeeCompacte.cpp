/*
 * Lays out a compact row of eight square buttons and a volume slider, set out in three groups with
 * spacing between them. Each button's click is relayed as a signal of the same name, and the
 * user's moves of the slider as volume2Change. The afficher methods show the owner's state on a
 * toggle: they call gras on the button and pick one of two prepared faces, false giving index 0
 * and true index 1. parCode_ keeps the volume set by afficherSon from being reported back.
 */
#include "panes/RangeeCompacte.h"

#include "panes/Accessibilite.h"
#include "panes/Boutons.h"
#include "panes/Pictogrammes.h"
#include "panes/VoletAfficher.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>

namespace {
// Pictures, not characters: they show with whatever fonts the desktop has. The row takes the
// focus by Tab only: a click leaves it where it was, so that the arrows keep moving the
// channel list.
QPushButton* creerBoutonRangee(QWidget* parent, const char* nom, Pictogramme image, const char* infoBulle)
{
    // Buttons are square at the row's height. The icon starts on face 0, which the afficher
    // methods replace as the state changes.
    auto* b = nouveauBouton(parent, nom, QString(), QString::fromUtf8(infoBulle));
    b->setFixedSize(VoletAfficher::HauteurRangee, VoletAfficher::HauteurRangee);
    b->setIcon(FacesPictogramme(image)[0]);
    b->setIconSize(QSize(20, 20));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QSlider* creerVolume(QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QStringLiteral("Volume2"));
    s->setToolTip(QStringLiteral(" Régler le volume sonore "));
    s->setAccessibleName(nomSelonInfoBulle(s->toolTip()));
    // The range is 0 to 200 and the slider starts at its midpoint, 100. An arrow key moves it one
    // step and Page Up/Down ten.
    s->setRange(0, 200);
    s->setValue(100);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setFocusPolicy(Qt::TabFocus);
    return s;
}
}  // namespace

RangeeCompacte::RangeeCompacte(QWidget* parent)
    : QFrame(parent),
      Mini2(creerBoutonRangee(this, "Mini2", Pictogramme::MiniEcran, " Entrer/sortir du mode mini-écran ")),
      Full2(creerBoutonRangee(this, "Full2", Pictogramme::PleinEcran,
                              " Regarder la chaîne en plein écran / mode fenêtre ")),
      TopR2(creerBoutonRangee(this, "TopR2", Pictogramme::AuDessus, " Placer Kelmor toujours au-dessus ")),
      ChaineM2(creerBoutonRangee(this, "ChaîneM2", Pictogramme::Precedente, " Passer à la chaîne précédente ")),
      ChaineP2(creerBoutonRangee(this, "ChaîneP2", Pictogramme::Suivante, " Passer à la chaîne suivante ")),
      Rec2(creerBoutonRangee(this, "Rec2", Pictogramme::Enregistrer,
                             " Enregistrer cette chaîne / Stopper l'enregistrement ")),
      Snap2(creerBoutonRangee(this, "Snap2", Pictogramme::Photo, " Photographier l'image affichée ")),
      Mute2(creerBoutonRangee(this, "Mute2", Pictogramme::Son, " Couper le son ")),
      Volume2(creerVolume(this)),
      Mini2B(FacesPictogramme(Pictogramme::MiniEcran)),
      Full2B(FacesPictogramme(Pictogramme::PleinEcran)),
      TopR2B(FacesPictogramme(Pictogramme::AuDessus)),
      Rec2B(FacesPictogramme(Pictogramme::Enregistrer)),
      Mute2B(FacesPictogramme(Pictogramme::Son))
{
    setObjectName(QStringLiteral("FondActiveX2"));
    setAutoFillBackground(true);
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    // Three groups, as on the remote: the window, the channel, the picture and the sound.
    for (QPushButton* b : {Mini2, Full2, TopR2})
        rangee->addWidget(b);
    rangee->addSpacing(8);
    for (QPushButton* b : {ChaineM2, ChaineP2})
        rangee->addWidget(b);
    rangee->addSpacing(8);
    for (QPushButton* b : {Rec2, Snap2, Mute2})
        rangee->addWidget(b);
    // Only the slider stretches, so it takes whatever width the buttons leave.
    rangee->addWidget(Volume2, 1);

    // Pairs each button with the signal its click is forwarded to. Connecting a signal to a signal
    // re-emits it with no handler in between.
    const std::pair<QPushButton*, void (RangeeCompacte::*)()> boutons[] = {
        {Mini2, &RangeeCompacte::Mini2_Click},       {Full2, &RangeeCompacte::Full2_Click},
        {TopR2, &RangeeCompacte::TopR2_Click},       {ChaineM2, &RangeeCompacte::ChaineM2_Click},
        {ChaineP2, &RangeeCompacte::ChaineP2_Click}, {Rec2, &RangeeCompacte::Rec2_Click},
        {Snap2, &RangeeCompacte::Snap2_Click},       {Mute2, &RangeeCompacte::Mute2_Click}};
    for (const auto& [bouton, signal] : boutons)
        connect(bouton, &QPushButton::clicked, this, signal);
    // Only the user's moves are reported. Values set by afficherSon are not, so the owner's own
    // update does not come back to it.
    connect(Volume2, &QSlider::valueChanged, this, [this](int v) {
        if (!parCode_)
            emit volume2Change(v);
    });
}

void RangeeCompacte::afficherSon(int volume, bool muet)
{
    parCode_ = true;
    Volume2->setValue(volume);
    parCode_ = false;
    // muet picks the face: false gives Mute2B[0] and true gives Mute2B[1].
    gras(Mute2, muet);
    Mute2->setIcon(Mute2B[muet]);
}

// Unlike afficherSon, this sets the value without parCode_, so volume2Change is emitted just as
// for a user's move.
void RangeeCompacte::changerVolume2(int valeur)
{
    Volume2->setValue(valeur);
}

void RangeeCompacte::afficherRec(bool enregistrement)
{
    gras(Rec2, enregistrement);
    // As for the sound, the bool indexes the face: true shows Rec2B[1].
    Rec2->setIcon(Rec2B[enregistrement]);
}

void RangeeCompacte::afficherAuDessus(bool auDessus)
{
    gras(TopR2, auDessus);
    TopR2->setIcon(TopR2B[auDessus]);
}

void RangeeCompacte::afficherPasChaine(bool precedente, bool suivante)
{
    // A disabled step button shows that no channel exists in that direction.
    ChaineM2->setEnabled(precedente);
    ChaineP2->setEnabled(suivante);
}

void RangeeCompacte::afficherMini(bool mini)
{
    gras(Mini2, mini);
    Mini2->setIcon(Mini2B[mini]);
}

void RangeeCompacte::afficherPleinEcran(bool pleinEcran)
{
    // Full screen only swaps the face; gras is not applied here as it is for the other toggles.
    Full2->setIcon(Full2B[pleinEcran]);
}
