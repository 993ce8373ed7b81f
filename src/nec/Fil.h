#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringView>

namespace Nec {

// The wire the builder hangs: its metal, and the jacket over it. NEC-2 has no insulated-wire
// card; the jacket is modelled by a larger equivalent radius that gives the insulated wire's
// capacitance per metre, and a distributed series inductance that gives back what the larger
// radius took away (Wu; Tsai). The conductor's loss stays that of the real conductor.
enum class TConducteur { Cuivre, Aluminium };
enum class TIsolant { Nu, Pvc, Pe, Ptfe };

struct TDescriptionConducteur {
  TConducteur conducteur;
  QStringView option;   // on the command line and in the settings
  QStringView nom;      // in texts
  double conductivite;  // S/m
};

inline constexpr std::array<TDescriptionConducteur, 2> CONDUCTEURS = {{
    {TConducteur::Cuivre, u"cuivre", u"cuivre", 5.8e7},
    {TConducteur::Aluminium, u"aluminium", u"aluminium", 3.5e7},
}};

struct TDescriptionIsolant {
  TIsolant isolant;
  QStringView option;
  QStringView nom;
  double permittivite;  // relative
};

inline constexpr std::array<TDescriptionIsolant, 4> ISOLANTS = {{
    {TIsolant::Nu, u"nu", u"Fil nu", 1},
    {TIsolant::Pvc, u"pvc", u"PVC", 3.5},
    {TIsolant::Pe, u"pe", u"PE", 2.3},
    {TIsolant::Ptfe, u"ptfe", u"PTFE", 2.1},
}};

const TDescriptionConducteur& DescriptionConducteur(TConducteur conducteur);
const TDescriptionIsolant& DescriptionIsolant(TIsolant isolant);

inline constexpr double SURPLUS_ISOLANT_MM = 1.0;  // the jacket's default: 0.5 mm all round
inline constexpr double PERMITTIVITE_MIN = 1.0;
inline constexpr double PERMITTIVITE_MAX = 10;

struct TFil {
  TConducteur conducteur = TConducteur::Cuivre;
  TIsolant isolant = TIsolant::Nu;
  std::optional<double> diametreIsolantMm;  // absent: the conductor's diameter + 1.0 mm
  std::optional<double> permittivite;       // absent: the insulation's own
  bool operator==(const TFil&) const = default;
};

inline bool EstIsole(const TFil& fil) {
  return fil.isolant != TIsolant::Nu;
}
double DiametreIsolantMm(const TFil& fil, double diametreMm);
double Permittivite(const TFil& fil);

// The radius the segments take, in metres: the conductor's for a bare wire, b·(a/b)^(1/εr) under
// a jacket of radius b.
double RayonEquivalentM(const TFil& fil, double diametreMm);

// The jacket's series load per metre at `frequenceMHz`: the inductance (1 − 1/εr)·μ0/2π·ln(b/a)
// and the conductor's skin impedance (1 + j)·Rs/(2πa), as a resistance and an inductance.
struct TChargeIsolant {
  double resistanceOhmParM;
  double inductanceHParM;
};
TChargeIsolant ChargeIsolant(const TFil& fil, double diametreMm, double frequenceMHz);

// Why the wire cannot be modelled, or nothing.
std::optional<QString> RefusFil(const TFil& fil, double diametreMm);

}  // namespace Nec
