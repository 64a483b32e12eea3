/*
 * Edits the favourites groups. A combo picks the group, a line edit renames it, and eight slots
 * each pair a combo of channel names with a clear button. User actions only emit signals carrying
 * groupe_; what is shown changes when afficher runs again. definirChaines must come before
 * afficher, because SelectionsGroupe looks the slots' names up in noms_.
 */
#include "panes/EditeurFavoris.h"

#include "core/ReglesOptions.h"
#include "panes/Accessibilite.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QValidator>

namespace {
QString ordinal(int n)
{
    // 1 gives "1ère" and 3 gives "3ème", as used in the slots' tool tips.
    return n == 1 ? QStringLiteral("1ère") : QString::number(n) + QStringLiteral("ème");
}

// Refuses what would break the settings file's line.
class ValidateurNomGroupe : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override
    {
        // Invalid, not Intermediate: an edit that would make the name invalid is refused outright,
        // so the field never holds such a name.
        return NomGroupeValide(texte) ? Acceptable : Invalid;
    }
};
}  // namespace

EditeurFavoris::EditeurFavoris(QWidget* parent)
    : QWidget(parent),
      EditerFav(new QComboBox(this)),
      TexteFav(new QLineEdit(this)),
      ModifierFav(new QPushButton(QStringLiteral("Renommer"), this)),
      EffacerFav(new QPushButton(QStringLiteral("Réinitialiser"), this)),
      chaines_(new QStringListModel(this))
{
    setObjectName(QStringLiteral("EditeurFavoris"));
    EditerFav->setObjectName(QStringLiteral("EditerFav"));
    EditerFav->setToolTip(QStringLiteral("Sélectionner le groupe de favoris à modifier"));
    // One blank item per group, so that afficher can later set each group's text by its index.
    for (int g = 0; g < TableFavoris::NombreGroupes; ++g)
        EditerFav->addItem(QString());
    TexteFav->setObjectName(QStringLiteral("TexteFav"));
    TexteFav->setToolTip(QStringLiteral("Modifier le nom de ce groupe de favoris"));
    // The line edit has no caption, so its tool tip doubles as its spoken name.
    TexteFav->setAccessibleName(TexteFav->toolTip());
    TexteFav->setValidator(new ValidateurNomGroupe(TexteFav));
    ModifierFav->setObjectName(QStringLiteral("ModifierFav"));
    ModifierFav->setToolTip(QStringLiteral("Valider la modification du nom de ce groupe de favoris"));
    EffacerFav->setObjectName(QStringLiteral("EffacerFav"));
    EffacerFav->setToolTip(QStringLiteral("Réinitialiser ce groupe de favoris"));

    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(4, 4, 4, 4);
    grille->setVerticalSpacing(2);
    grille->addWidget(EditerFav, 0, 0, 1, 3);
    grille->addWidget(TexteFav, 1, 0, 1, 3);
    grille->addWidget(ModifierFav, 2, 0, 1, 2);
    grille->addWidget(EffacerFav, 2, 2);
    // The slots fill grid rows 3 to 10; row 11 takes any extra height (see below).
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        auto* numero = new QLabel(QString::number(n), this);
        auto* liste = new QComboBox(this);
        liste->setObjectName(QStringLiteral("ListeFav(%1)").arg(n));
        liste->setToolTip(QStringLiteral("Sélectionner la chaîne favorite devant apparaître en ") + ordinal(n)
                          + QStringLiteral(" position"));
        // All eight combos share one model, so definirChaines refills every list at once.
        liste->setModel(chaines_);
        // Index -1 shows an empty slot.
        liste->setCurrentIndex(-1);
        liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        liste->setMinimumContentsLength(8);
        auto* vider = new QPushButton(QStringLiteral("X"), this);
        vider->setObjectName(QStringLiteral("ListeFav0(%1)").arg(n));
        vider->setToolTip(QStringLiteral("Supprimer la référence à la chaine favorite de la ") + ordinal(n)
                          + QStringLiteral(" position"));
        vider->setFixedWidth(24);
        nommerBouton(vider, vider->toolTip());
        // The slot's number is the list's label for a screen reader.
        numero->setBuddy(liste);
        ListeFav[i] = liste;
        ListeFav0[i] = vider;
        grille->addWidget(numero, 3 + i, 0);
        grille->addWidget(liste, 3 + i, 1);
        grille->addWidget(vider, 3 + i, 2);

        connect(liste, &QComboBox::activated, this, [this, liste, n](int index) {
            // activated fires only on a user's choice, not on the setCurrentIndex calls made by
            // afficher. n is the slot's number starting at 1, and the channel is sent by name.
            emit emplacementChoisi(groupe_, n, index >= 0 ? liste->itemText(index) : QString());
        });
        connect(vider, &QPushButton::clicked, this, [this, liste, n] {
            // Clearing empties the combo at once and sends an empty name for this slot of the
            // current group.
            liste->setCurrentIndex(-1);
            emit emplacementChoisi(groupe_, n, QString());
        });
    }
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(11, 1);

    // Only the chosen index is emitted; the editor shows that group once afficher is called with
    // it.
    connect(EditerFav, &QComboBox::activated, this, [this](int g) { emit groupeChoisi(g); });
    connect(ModifierFav, &QPushButton::clicked, this, [this] { emit renommageDemande(groupe_, TexteFav->text()); });
    connect(EffacerFav, &QPushButton::clicked, this, [this] { emit effacementDemande(groupe_); });
}

void EditeurFavoris::definirChaines(const QStringList& noms)
{
    noms_ = noms;
    chaines_->setStringList(noms);
    // Old selections were indices into the previous list, so every slot is emptied.
    for (QComboBox* l : ListeFav)
        l->setCurrentIndex(-1);
}

void EditeurFavoris::afficher(const TableFavoris& table, int groupe)
{
    // An out-of-range group falls back to group 0 rather than reading outside the table.
    if (groupe < 0 || groupe >= TableFavoris::NombreGroupes)
        groupe = 0;
    groupe_ = groupe;
    for (int g = 0; g < TableFavoris::NombreGroupes; ++g)
        EditerFav->setItemText(g, table.at(g * TableFavoris::TailleGroupe));
    EditerFav->setCurrentIndex(groupe);
    TexteFav->setText(table.at(groupe * TableFavoris::TailleGroupe));
    const auto selections = SelectionsGroupe(table, groupe, noms_);
    // Each slot shows the index that SelectionsGroupe found for it in the current channel list.
    for (int i = 0; i < 8; ++i)
        ListeFav[i]->setCurrentIndex(selections[i]);
}

void EditeurFavoris::focaliser(int emplacement)
{
    // Slots are numbered from 1; any other number is ignored.
    if (emplacement >= 1 && emplacement <= 8)
        ListeFav[emplacement - 1]->setFocus();
}
