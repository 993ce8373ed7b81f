#include "report/RapportTexte.h"

#include <QStringList>

#include "Version.h"
#include "calc/Constantes.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Noyau {

QString GenererRapportTexte(const TEtatCalcul& etat, const QString& texteCable,
                            const QString& textePolarisation, QChar ds) {
  const double zIdeal = ZIdeal(etat);
  const TFormateur f{ds};

  QStringList S;
  S.reserve(54);
  S << u"╔═══════════════════════════════════════════════════════════╗"_s
    << u"║     CALCUL ANTENNE DELTA LOOP  +  STUB 75Ω              ║"_s
    << u"║     Généré par Orvane — "_s + QLatin1String(NOM_TOOLKIT) + u"           ║"_s
    << u"╚═══════════════════════════════════════════════════════════╝"_s << QString()
    << u"PARAMÈTRES D'ENTRÉE"_s << u"────────────────────"_s
    << u"  Fréquence              : "_s + f(etat.FFrequence, 3) + u" MHz"_s
    << u"  Coeff. vélocité Vf     : "_s + f(etat.FVelocite, 3) + u"  ("_s +
           f(VelocitePourcent(etat), 1) + u"%)"_s
    << u"  Câble coaxial          : "_s + texteCable
    << u"  Polarisation           : "_s + textePolarisation
    << u"  Diamètre conducteur    : "_s + f(etat.FDiametreFil, 1) + u" mm"_s << QString()
    << u"RÉSULTATS — BOUCLE DELTA LOOP"_s << u"──────────────────────────────"_s
    << u"  Longueur d'onde λ      : "_s + f(etat.FLongueurOnde, 3) + u" m"_s
    << u"  Périmètre total        : "_s + f(etat.FPerimetre, 3) + u" m"_s
    << u"  Côté triangle          : "_s + f(etat.FCote, 3) + u" m"_s
    << u"  Hauteur triangle       : "_s + f(etat.FHauteur, 3) + u" m"_s
    << u"  Base triangle          : "_s + f(etat.FBase, 3) + u" m"_s
    << u"  Impédance boucle       : "_s + f(etat.FImpedanceLoop, 1) + u" Ω"_s << QString()
    << u"RÉSULTATS — STUB D'ADAPTATION 75Ω (Quarter-Wave Transformer)"_s
    << u"──────────────────────────────────────────────────────────────"_s
    << u"  Impédance transfo idéale : "_s + f(zIdeal, 1) + u" Ω  (75Ω utilisé)"_s
    << u"  Longueur électrique      : "_s + f(etat.FStubLongueurElec, 3) + u" m  (λ/4)"_s
    << u"  Longueur PHYSIQUE        : "_s + f(etat.FStubLongueurPhys, 3) + u" m  *** À COUPER ***"_s
    << u"  Impédance de sortie      : "_s + f(etat.FZSortie, 1) + u" Ω  (cible: 50Ω)"_s
    << u"  SWR résiduel             : "_s + f(etat.FSWRResiduel, 2) + u" : 1"_s << QString()
    << u"PERFORMANCES ESTIMÉES"_s << u"──────────────────────"_s
    << u"  Gain                     : "_s + f(GAIN_DBD, 1) + u" dBd  /  "_s + f(GAIN_DBI, 1) +
           u" dBi"_s
    << u"  Diagramme                : Bidirectionnel, ⊥ au plan de la boucle"_s
    << u"  Ouverture -3dB           : ≈ 70° — 80°"_s << QString() << u"SCHÉMA DE PRINCIPE"_s
    << u"───────────────────"_s << QString() << u"            /\\"_s << u"           /  \\"_s
    << u"          /    \\         Triangle équilatéral"_s
    << u"         / "_s + f(etat.FCote, 1) + u"m \\        1 longueur d'onde"_s
    << u"        /        \\"_s << u"       /──────────\\"_s << u"       |  ALIM    |"_s
    << u"       |          |"_s
    << u"       | Stub 75Ω |   L = "_s + f(etat.FStubLongueurPhys, 3) + u" m"_s
    << u"       | (λ/4×Vf)|"_s << u"       |__________|"_s << u"       [  50Ω TX  ]"_s << QString()
    << u"NOTE: Z_out = 75² / "_s + f(etat.FImpedanceLoop, 1) + u" = "_s + f(etat.FZSortie, 1) +
           u"Ω ≈ 50Ω"_s
    << u"═══════════════════════════════════════════════════════════"_s;

  static const QString CRLF = QStringLiteral("\r\n");
  return S.join(CRLF) + CRLF;
}

}  // namespace Noyau
