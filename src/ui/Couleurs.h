#pragma once

#include <cstdint>

// Colours are written $BBGGRR: blue in the high byte, red in the low one.
using TCouleur = std::uint32_t;

// Asks a factory for its standard colour instead of a given one.
inline constexpr TCouleur clDefault = 0x20000000;

inline constexpr TCouleur CL_FOND_RESULT = 0xE8FFE8;
inline constexpr TCouleur CL_FOND_STUB = 0xE8FFE0;
inline constexpr TCouleur CL_FOND_IMPORTANT = 0x80FFFF;
inline constexpr TCouleur CL_TITRE_BG = 0x600000;
inline constexpr TCouleur CL_BLEU_FONCE = 0x800000;

inline constexpr TCouleur clNoir = 0x000000;
inline constexpr TCouleur clBlanc = 0xFFFFFF;
inline constexpr TCouleur clArgent = 0xC0C0C0;
inline constexpr TCouleur clGris = 0x808080;
inline constexpr TCouleur clRouge = 0x0000FF;
inline constexpr TCouleur clMarron = 0x000080;
inline constexpr TCouleur clVert = 0x008000;
inline constexpr TCouleur clCitron = 0x00FF00;
inline constexpr TCouleur clJaune = 0x00FFFF;
inline constexpr TCouleur clOrange = 0x0080FF;
inline constexpr TCouleur clBleu = 0xFF0000;
inline constexpr TCouleur clBleuClair = 0xFFF0E0;
inline constexpr TCouleur clPourpre = 0x800080;
inline constexpr TCouleur clSarcelle = 0x808000;
