/*
 * Lays out eight mosaic tiles in a 2 x 4 grid, with a row of ten favourites group buttons under
 * them. A tile's release is passed on through tuileRelachee, and a group click is emitted as
 * MosaFavo_Click with the group's number. Tiles are addressed by numbers 1 to 8.
 * afficherGroupeMosaique shows the current group in bold, starting with group 0.
 */
#include "panes/FondMosaic.h"

#include "panes/Boutons.h"
#include "panes/TuileMosaic.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
std::array<QPushButton*, 10> creerGroupes(QWidget* parent)
{
    std::array<QPushButton*, 10> groupes{};
    for (int i = 0; i < 10; ++i) {
        // The buttons are named MosaFavo0 to MosaFavo9, and each one's caption is its digit.
        const QByteArray nom = "MosaFavo" + QByteArray::number(i);
        groupes[std::size_t(i)] = nouveauBouton(parent, nom.constData(), QString::number(i));
        // By Tab only: a click leaves the focus on the channel list.
        groupes[std::size_t(i)]->setFocusPolicy(Qt::TabFocus);
        // A minimum width of 0 lets the ten buttons shrink to fit under the four columns of tiles.
        groupes[std::size_t(i)]->setMinimumWidth(0);
    }
    return groupes;
}

std::array<TuileMosaic*, 8> creerTuiles(QWidget* parent)
{
    std::array<TuileMosaic*, 8> t{};
    for (int i = 0; i < 8; ++i)
        t[std::size_t(i)] = new TuileMosaic(i + 1, parent);
    return t;
}
}  // namespace

FondMosaic::FondMosaic(QWidget* parent) : QWidget(parent), Mosaic(creerTuiles(this)), MosaFavo(creerGroupes(this))
{
    setObjectName(QStringLiteral("FondMosaic"));
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(2, 2, 2, 2);
    grille->setSpacing(3);
    for (int i = 0; i < 8; ++i) {
        // Tile i goes to row i / 4 and column i % 4; for example, i = 5 lands in row 1, column 1.
        grille->addWidget(Mosaic[std::size_t(i)], i / 4, i % 4);
        connect(Mosaic[std::size_t(i)], &TuileMosaic::relachee, this, &FondMosaic::tuileRelachee);
    }
    // The favourites groups' buttons under the tiles.
    auto* groupes = new QHBoxLayout;
    groupes->setSpacing(1);
    for (int i = 0; i < 10; ++i) {
        groupes->addWidget(MosaFavo[std::size_t(i)]);
        connect(MosaFavo[std::size_t(i)], &QPushButton::clicked, this, [this, i] { emit MosaFavo_Click(i); });
    }
    // The group row sits under the tiles at grid row 2, spanning all four columns.
    grille->addLayout(groupes, 2, 0, 1, 4);
    afficherGroupeMosaique(0);
}

void FondMosaic::afficherTuile(int t, const TuileMosaique& tuile)
{
    // Tile numbers outside 1 to 8 are ignored.
    if (t >= 1 && t <= 8)
        Mosaic[std::size_t(t - 1)]->afficher(tuile);
}

void FondMosaic::afficherCadreRouge(int t)
{
    for (TuileMosaic* tuile : Mosaic)
        tuile->definirRouge(tuile->index() == t);
}

void FondMosaic::afficherNoms(const QStringList& noms)
{
    for (TuileMosaic* tuile : Mosaic)
        tuile->definirNom(noms.value(tuile->index() - 1));
}

void FondMosaic::afficherGroupeMosaique(int g)
{
    for (int i = 0; i < 10; ++i) {
        QPushButton* b = MosaFavo[std::size_t(i)];
        QFont f = b->font();
        // Only the button of group g is bold; a g outside 0 to 9 leaves all ten plain.
        f.setBold(i == g);
        b->setFont(f);
    }
}
