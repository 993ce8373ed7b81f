#include "mesure/ReleveAuPoste.h"

#include "ligne/Tos.h"

using namespace Qt::StringLiterals;

namespace Mesure {

std::variant<TReleve, QString> ReleveAuPointAlimentation(const TReleve& auPoste,
                                                         const Ligne::TChaine& chaine) {
  if (!auPoste.impedances) {
    return u"Un relevé de SWR seul ne se ramène pas au point d'alimentation : il y faut R et X "
           u"(ou S, dans un fichier .s1p)."_s;
  }
  std::vector<Ligne::TPointZ> points;
  for (const TPointReleve& p : auPoste.points) {
    points.push_back({p.frequenceMHz, *p.z});
  }
  const auto ramenes = Ligne::RamenerAuPointAlimentation(points, chaine);
  if (const auto* raison = std::get_if<QString>(&ramenes)) {
    return *raison;
  }
  TReleve auPoint{{}, true};
  for (const Ligne::TPointZ& p : std::get<std::vector<Ligne::TPointZ>>(ramenes)) {
    auPoint.points.push_back({p.frequenceMHz, Ligne::TOS(p.z), p.z});
  }
  return auPoint;
}

}  // namespace Mesure
