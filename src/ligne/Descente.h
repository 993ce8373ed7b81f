#pragma once

#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QStringView>

#include "ligne/Adaptation.h"

namespace Ligne {

// What the transmitter sees at F, through the match and the feeder.
struct TBilanPoste {
  double tosAntenne;        // at the feeder's far end, on the 50 Ω side of the match
  double tosPoste;          // at the transmitter
  double perteDb;           // in the match and the feeder, with the mismatch they carry
  double puissanceBoucleW;  // of the 100 W put into the line
};
TBilanPoste BilanPoste(Complexe zBoucle, const TOptionAdaptation& adaptation,
                       const std::optional<TDescente>& descente, double frequenceMHz);
inline constexpr double PUISSANCE_EMETTEUR_W = 100;

// The SWR at the transmitter over the sweep: the analyser in the shack.
std::vector<double> TosAuPoste(const std::vector<TPointZ>& balayage,
                               const TOptionAdaptation& adaptation,
                               const std::optional<TDescente>& descente);

// Another band through the match cut for F and the feeder, at the worst of its edges and centre:
// not advised where the match and the feeder lose 3 dB or more (half the power); else without a
// tuner where the SWR at the transmitter stays at 2 or under, with the shack's tuner within its
// range.
enum class TVerdict { SansCoupleur, AvecCoupleur, Deconseille };
inline constexpr double PERTE_MAX_DB = 3;
QStringView TexteVerdict(TVerdict verdict);

struct TPointBande {
  double frequenceMHz;
  Complexe z;
  double tosPoste;
  double perteDb;
};
// What set a band's verdict: the loss, else the worst SWR at the transmitter.
enum class TCritere { Perte, TosSansCoupleur, TosCoupleur, TosAuDelaDuCoupleur };

struct TBilanBande {
  QString bande;
  std::vector<TPointBande> points;  // low edge, centre, high edge
  TVerdict verdict;                 // from the worst of them, over the whole band
  TCritere critere = TCritere::TosSansCoupleur;
  double tosPire = 1;    // at the transmitter, over the band
  double pertePire = 0;  // dB, over the band
};

// Why the band got its verdict, in a sentence: « pertes jusqu'à 3,2 dB sur la bande (3 dB ou
// plus) », « SWR au poste jusqu'à 4,72 sur la bande : dans la portée d'un coupleur (10) »…
QString RaisonVerdict(const TBilanBande& bilan, QChar ds);
TBilanBande BilanBande(const QString& bande, const std::vector<TPointZ>& points,
                       const TChaine& chaine);

// A sweep taken at the transmitter's end of the chain, carried back to the feed point; or why it
// cannot be the loop's (R < 0: the cable or its length is probably wrong).
std::variant<std::vector<TPointZ>, QString> RamenerAuPointAlimentation(
    const std::vector<TPointZ>& auPoste, const TChaine& chaine);

}  // namespace Ligne
