#include "analyse/Bandes.h"

#include <array>

namespace {

constexpr std::array<TBandeIaru, 13> BANDES = {{
    {1.810, 2.000},
    {3.500, 3.800},
    {5.3515, 5.3665},
    {7.000, 7.200},
    {10.100, 10.150},
    {14.000, 14.350},
    {18.068, 18.168},
    {21.000, 21.450},
    {24.890, 24.990},
    {28.000, 29.700},
    {50.000, 52.000},
    {144.000, 146.000},
    {430.000, 440.000},
}};

}  // namespace

std::optional<TBandeIaru> BandeIaru(double frequenceMHz) {
  for (const TBandeIaru& bande : BANDES) {
    if (frequenceMHz >= bande.basMHz && frequenceMHz <= bande.hautMHz) {
      return bande;
    }
  }
  return std::nullopt;
}
