#pragma once

#include <array>
#include <optional>

#include <QChar>
#include <QString>
#include <QStringView>

namespace Noyau {

// Item texts and values of the three drop-down lists, aligned by index. Runs of spaces, the em
// dashes and the omegas belong to the texts.

inline constexpr std::array<QStringView, 14> BandeNoms = {
    u"-- Sélectionner une bande --", u"160m  —  1.850 MHz",  u"80m   —  3.650 MHz",
    u"60m   —  5.355 MHz",           u"40m   —  7.100 MHz",  u"30m   — 10.125 MHz",
    u"20m   — 14.175 MHz",           u"17m   — 18.118 MHz",  u"15m   — 21.225 MHz",
    u"12m   — 24.940 MHz",           u"10m   — 28.500 MHz",  u"6m    — 50.150 MHz",
    u"2m    — 145.000 MHz",          u"70cm  — 435.000 MHz",
};

// Entry 0 is the prompt; its frequency is never written.
inline constexpr std::array<double, 14> BandeFreqs = {
    0, 1.85, 3.65, 5.355, 7.1, 10.125, 14.175, 18.118, 21.225, 24.94, 28.5, 50.15, 145, 435,
};

inline constexpr std::array<QStringView, 6> CableNoms = {
    u"RG-11   75Ω  Vf=0.66", u"RG-59   75Ω  Vf=0.66",  u"RG-6    75Ω  Vf=0.75",
    u"RG-179  75Ω  Vf=0.67", u"RG-6 Quad 75Ω Vf=0.82", u"Personnalisé",
};

// Entry 5 is the custom choice; its value is never written.
inline constexpr std::array<double, 6> VelocitesCable = {0.66, 0.66, 0.75, 0.67, 0.82, 0};

inline constexpr std::array<QStringView, 2> PolarisationNoms = {
    u"Horizontale (alim. bas)",
    u"Verticale (alim. côté)",
};

// What the three inputs hold at start-up and after Clear.
inline constexpr QStringView FREQUENCE_INITIALE = u"14.175";
inline constexpr QStringView VELOCITE_INITIALE = u"0.66";
inline constexpr QStringView CONDUCTEUR_INITIAL = u"2.0";

// The text a band choice writes into the frequency input, or nothing for the prompt.
std::optional<QString> TexteBandeChoisie(int index, QChar ds);

// The text a cable choice writes into the velocity input, or nothing for the custom choice.
std::optional<QString> TexteCableChoisi(int index, QChar ds);

}  // namespace Noyau
