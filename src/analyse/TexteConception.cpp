#include "analyse/TexteConception.h"

#include "calc/NombresRegionaux.h"
#include "etude/TexteAdaptation.h"
#include "etude/TexteAnalyse.h"
#include "implantation/TexteImplantation.h"

using namespace Qt::StringLiterals;

namespace {

QString TexteGain(double dbi, QChar ds) {
  return dbi <= Nec::GAIN_NUL_DBI ? u"aucun"_s : Noyau::FormaterFixe(dbi, 2, ds) + u" dBi"_s;
}

// « mât,\nangle 160° »: the limits in a few words, the first on a line of its own.
QString LimitesCourtes(const std::vector<Forme::TLimite>& limites) {
  QStringList mots;
  for (const Forme::TLimite limite : limites) {
    mots << Forme::LIMITES[size_t(limite)].court.toString();
  }
  if (mots.isEmpty()) {
    return u"—"_s;
  }
  const QString premier = mots.takeFirst();
  return mots.isEmpty() ? premier : premier + u",\n"_s + mots.join(u", "_s);
}

QString TexteSommet(Forme::TSommet sommet) {
  return sommet == Forme::TSommet::Haut ? u"en haut"_s : u"en bas"_s;
}

}  // namespace

TLigneCandidat LigneCandidat(const Conception::TCandidat& c, QChar ds) {
  const Noyau::TFormateur f{ds};
  const Etude::TEtudeCandidat& e = Implantation::EtudeDuCandidat(c);
  const Forme::TTriangle t = Implantation::TriangleCandidat(c);
  // The match in a few words, its SWR at F under it: the table must leave the chart its room.
  QString adaptation = e.adaptation.nom;
  for (const QString& detail : {u" à la boucle"_s, u" (idéal)"_s, u" en parallèle"_s}) {
    adaptation.remove(detail);
  }
  adaptation += u"\nSWR "_s + Etude::TexteTOS(e.adaptation.tosF, ds);
  if (e.tosPoste) {
    adaptation += u", au poste "_s + Etude::TexteTOS(*e.tosPoste, ds);
  }
  // A beam says so, and its front-to-back where a loop says its maximum.
  const QString secondeLigneGain =
      e.faisceau ? u"av/ar "_s + f(e.faisceau->avantArriereDb, 1) + u" dB"_s +
                       (c.mesure.avantArriereDb < c.mesure.avantArriereMinDb ? u" ✗"_s : QString())
                 : TexteGain(e.gainMaxDbi, ds) + u" à "_s + f(e.angleDepartDeg, 0) + u"°"_s;
  return {u"sommet "_s + TexteSommet(c.boucle.sommet) + TexteElements(c) + u"\n"_s +
              Forme::DescriptionAlimentation(c.boucle.alimentation).court.toString(),
          u"%1 – %2 m\n%3 m, %4°"_s.arg(f(t.hauteurBasseM, 2), f(t.hauteurHauteM, 2),
                                        f(t.coteHorizontalM, 2), f(t.angleSommetDeg, 1)),
          f(e.perimetreM, 3) + u" m\n"_s + Etude::TexteImpedance(e.z, ds),
          TexteGain(e.gainViseeDbi, ds) + u"\n"_s + secondeLigneGain,
          Etude::TexteTOS(e.adaptation.pireBande.tos, ds) +
              (c.mesure.CouvreBande() ? QString() : u" ✗"_s) + u"\nà "_s +
              f(e.adaptation.pireBande.frequenceMHz, 3) + u" MHz"_s,
          Etude::TexteLargeurTos2(e.adaptation, ds).replace(u"plus de "_s, u"plus de\n"_s),
          adaptation,
          LimitesCourtes(c.limites)};
}

QString EnteteGain(const Conception::TObjectif& objectif, QChar ds) {
  if (objectif.but == Conception::TBut::Proche) {
    return u"Gain au zénith\nmaximum, départ"_s;
  }
  return u"Gain à %1°\nmaximum, départ"_s.arg(
      Noyau::LocaliserNombres(QString::number(objectif.elevationDx), ds));
}

QString TexteElements(const Conception::TCandidat& c) {
  const auto& reflecteur = Implantation::EtudeDuCandidat(c).reflecteur;
  return reflecteur ? (reflecteur->stub ? u", 2 commut."_s : u", 2 boucles"_s) : QString();
}

QString NomBoucle(Forme::TSommet sommet, Forme::TAlimentation alimentation) {
  return u"sommet "_s + TexteSommet(sommet) + u", "_s +
         Forme::DescriptionAlimentation(alimentation).nom.toString();
}

QString NomCourt(Forme::TSommet sommet, Forme::TAlimentation alimentation) {
  return u"sommet "_s + TexteSommet(sommet) + u", "_s +
         Forme::DescriptionAlimentation(alimentation).court.toString();
}

QString TexteEssai(const Conception::TBoucle& b, QChar ds) {
  const Noyau::TFormateur f{ds};
  return NomCourt(b.sommet, b.alimentation) + u", "_s + f(b.hauteurBasseM, 2) + u" m – "_s +
         f(b.hauteurHauteM, 2) + u" m"_s;
}

QString PhraseConception(const TEtatVerification& etat, QChar ds) {
  const TEtatConception& c = etat.conception;
  switch (c.phase) {
    case TPhaseConception::Attente:
      if (const auto refus = RefusSolConception(etat.reglage.sol); refus && etat.calcul) {
        return *refus;
      }
      if (c.perimee) {
        static const QString RAISONS[] = {u"le calcul"_s, u"le sol"_s, u"le fil"_s, u"la bande"_s};
        return u"La recherche précédente est effacée : %1 a changé depuis. Cherchez à "
               u"nouveau."_s.arg(RAISONS[int(*c.perimee)]);
      }
      return etat.calcul ? u"Donnez le site et l'objectif, puis Chercher : chaque boucle essayée "
                           u"est analysée par NEC-2 et coupée pour résonner à F."_s
                         : u"Calculez dans la fenêtre principale pour chercher."_s;
    case TPhaseConception::EnCours:
      return u"Recherche en cours…"_s;
    case TPhaseConception::Annulee:
      return u"Recherche annulée."_s;
    case TPhaseConception::Refus:
      return Noyau::LocaliserNombres(c.refus, ds);
    case TPhaseConception::Echec:
      return Noyau::LocaliserNombres(c.erreur->message, ds);
    case TPhaseConception::Resultat:
      break;
  }
  const Noyau::TFormateur f{ds};
  const Conception::TConception& r = *c.resultat;
  if (r.candidats.empty()) {
    return u"Aucune boucle n'a pu être analysée dans ce site (%1 essais)."_s.arg(r.evaluations);
  }
  QString phrase =
      u"%1 boucles analysées par NEC-2 à %2 MHz, chacune coupée pour résonner à F, ses deux "
      u"hauteurs gardées ; la meilleure en tête."_s.arg(QString::number(r.evaluations),
                                                        f(c.lancee->modele.frequenceMHz, 3));
  phrase += u" Bande : "_s +
            Etude::TexteExigenceBande(
                Etude::BandeEtudiee(c.lancee->modele.frequenceMHz, c.lancee->choix), ds) +
            u'.';
  if (c.autre) {
    phrase +=
        c.autre->lancee.objectif.but == Conception::TBut::Proche
            ? u" La réponse pour l'objectif proche est gardée : choisissez-le pour la revoir."_s
            : u" La réponse pour l'objectif DX est gardée : choisissez-le pour la revoir."_s;
  }
  if (const auto applique = etat.CandidatApplique()) {
    return phrase + u" "_s + PhraseCandidatApplique(*applique, r, ds) +
           u" L'analyse porte sur elle."_s;
  }
  return phrase + u" Choisissez une ligne puis Appliquer : l'analyse portera sur elle."_s;
}

QString PhraseCandidatApplique(const TEtatVerification::TCandidatApplique& applique,
                               const Conception::TConception& conception, QChar ds) {
  const Noyau::TFormateur f{ds};
  const Conception::TCandidat& candidat = *applique.candidat;
  QString phrase = u"Boucle n° %1 sur %2 de la recherche : %3 dBi à l'élévation visée"_s.arg(
      QString::number(applique.rang), QString::number(conception.candidats.size()),
      f(candidat.mesure.gainDbi, 2));
  if (applique.rang > 1) {
    phrase += u" (n° 1 : %1 dBi)"_s.arg(f(conception.candidats.front().mesure.gainDbi, 2));
  }
  if (!candidat.limites.empty()) {
    phrase += u", "_s + Forme::TexteLimites(candidat.limites);
  }
  return phrase + u'.';
}

QStringList LignesEchecs(const Conception::TConception& conception, QChar ds) {
  QStringList lignes;
  for (const Conception::TEchec& echec : conception.echecs) {
    lignes << u"Sans boucle, %1 : %2"_s.arg(NomCourt(echec.sommet, echec.alimentation),
                                            Noyau::LocaliserNombres(echec.raison, ds));
  }
  for (const Forme::TAlimentation a : Implantation::AlimentationsHorsBande(conception)) {
    lignes << u"Alimentée %1, aucune boucle ne tient la bande (✗)."_s.arg(
        Forme::DescriptionAlimentation(a).court);
  }
  return lignes;
}
