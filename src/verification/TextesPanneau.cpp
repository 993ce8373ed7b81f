#include "verification/TextesPanneau.h"

#include <QStringList>

#include "calc/NombresRegionaux.h"
#include "etude/TexteAnalyse.h"

using namespace Qt::StringLiterals;

TTextesPanneau TextesPanneau(const TEtatVerification& etat, QChar ds) {
  const Noyau::TFormateur f{ds};
  TTextesPanneau t;
  const TReglageAnalyse& r = etat.reglage;
  // After the label « Sol : », « Sol moyen » would say it twice.
  const QStringView sol = Nec::DescriptionSol(r.sol).nom;
  t.sol = (sol.startsWith(u"Sol ") ? sol.mid(4) : sol).toString();
  if (r.sol != Nec::TSol::Libre) {
    t.sol += u", "_s + f(r.hauteurM, 1) + u" m"_s;
  }
  // The wire only where it is not bare copper.
  QStringList fil;
  if (r.fil.conducteur != Nec::TConducteur::Cuivre) {
    fil << Nec::DescriptionConducteur(r.fil.conducteur).nom.toString();
  }
  if (Nec::EstIsole(r.fil)) {
    fil << Nec::DescriptionIsolant(r.fil.isolant).nom.toString();
  }
  if (!fil.isEmpty()) {
    t.sol += u" · "_s + fil.join(u", "_s);
  }
  if (!Forme::ParDefaut(r.forme)) {
    t.sol += u" · "_s + Forme::ResumeForme(r.forme, ds);
  }
  // The wire to cut is the driven loop's: the second loop is said here, its cut in the analysis.
  if (r.reflecteur) {
    t.sol += r.reflecteur->stub ? u" · 2 boucles commutables"_s : u" · 2 boucles"_s;
  }
  switch (etat.phase) {
    case TPhaseVerification::Attente:
      t.etat = u"En attente d'un calcul"_s;
      break;
    case TPhaseVerification::EnCours:
      t.etat = u"Analyse NEC-2 en cours…"_s;
      break;
    case TPhaseVerification::Echec:
      t.etat = Noyau::LocaliserNombres(etat.erreur->resume, ds);
      t.detail = Noyau::LocaliserNombres(etat.erreur->message, ds);
      break;
    case TPhaseVerification::Resultat: {
      const Projet::TProjet p = etat.ProjetCourant();
      t.adaptation = p.adaptation.nom;
      t.tos = Etude::TexteTOS(p.adaptation.tosF, ds);
      t.perimetre =
          p.origine == Projet::TOrigine::Formules ? u"non trouvé"_s : f(p.perimetreM, 3) + u" m"_s;
      t.etat = u"✓ La boucle à couper, selon NEC-2 (F6 : détails)"_s;
      break;
    }
  }
  return t;
}
