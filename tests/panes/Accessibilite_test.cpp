/*
 * Tests which button captions a screen reader speaks (words or digits, never blanks or a lone
 * sign, even padded) and that tool tips become names trimmed of blanks.
 */
#include "panes/Accessibilite.h"

#include <gtest/gtest.h>

TEST(Accessibilite, ACaptionSpeaksWhenItHoldsWordsOrANumberAndNotWhenItIsALoneSign)
{
    const std::pair<const char*, bool> legendes[] = {
        {"Différé", true}, {"Vol +", true}, {"TV", true}, {"7", true},  {"100%", true}, {"", false},  {"  ", false},
        {"◀", false},      {"▶", false},    {"■", false}, {"X", false}, {"?", false},   {"+", false}, {" X ", false},
    };
    for (const auto& [legende, parle] : legendes)
        EXPECT_EQ(legendeParlante(QString::fromUtf8(legende)), parle) << legende;
}

TEST(Accessibilite, AToolTipNamesAControlWithoutTheBlanksAroundIt)
{
    EXPECT_EQ(nomSelonInfoBulle(" Activer le mode time shifting "), "Activer le mode time shifting");
    EXPECT_EQ(nomSelonInfoBulle("Quitter Kelmor"), "Quitter Kelmor");
    EXPECT_EQ(nomSelonInfoBulle(""), "");
}
