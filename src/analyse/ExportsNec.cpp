#include "analyse/ExportsNec.h"

#include <cmath>

#include "calc/NombresRegionaux.h"
#include "report/Export.h"

using namespace Qt::StringLiterals;

QByteArray CsvBalayage(const Etude::TResultatAnalyse& resultat, QChar ds) {
  const Noyau::TFormateur f{ds};
  const QString separateur = ds == u',' ? u"la virgule"_s : u"le point"_s;
  QString texte =
      u"# Orvane, balayage NEC-2 seul de la delta loop de %1 MHz, boucle des formules (périmètre "
      u"%3 m) : colonnes séparées par « ; », décimales avec %2 des réglages régionaux, SWR à "
      u"50 Ω avec le stub 75 Ω (vide s'il est infini). La coupe, l'adaptation et les autres "
      u"bandes sont dans Copier et la fiche PDF.\r\n"_s.arg(
          f(resultat.modele.frequenceMHz, 3), separateur, f(resultat.modele.perimetreM, 3)) +
      u"f_mhz;r;x;swr_50\r\n"_s;
  for (const Etude::TPointBalayage& p : resultat.balayage) {
    texte += f(p.frequenceMHz, 6) + u';' + f(p.z.real(), 3) + u';' + f(p.z.imag(), 3) + u';' +
             (std::isfinite(p.tos) ? f(p.tos, 4) : QString()) + u"\r\n"_s;
  }
  return texte.toUtf8();
}

QByteArray DeckAnalyse(const Etude::TResultatAnalyse& resultat) {
  return Nec::EcrireDeck(resultat.modele, resultat.segmentsParCote,
                         Etude::CalculsAnalyse(resultat.modele))
      .toLatin1();
}

QString BaseNomFichier(double frequenceMHz) {
  return Noyau::NomFichierPropose(frequenceMHz).chopped(4);
}
