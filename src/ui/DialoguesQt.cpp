#include "ui/DialoguesQt.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconeQt(TIconeMessage icone) {
  switch (icone) {
    case TIconeMessage::Erreur:
      return QMessageBox::Critical;
    case TIconeMessage::Avertissement:
      return QMessageBox::Warning;
    case TIconeMessage::Information:
      break;
  }
  return QMessageBox::Information;
}

}  // namespace

void TDialoguesQt::Message(TIconeMessage icone, const QString& titre, const QString& texte) {
  // A label shows a lone CR as a glyph: only the line feed stays for display.
  QString lignes = texte;
  lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox boite(IconeQt(icone), titre, lignes, QMessageBox::Ok, FProprietaire);
  boite.setTextFormat(Qt::PlainText);
  boite.exec();
}

std::optional<QString> TDialoguesQt::DemanderCheminSauvegarde(const TDemandeSauvegarde& demande) {
  QFileDialog dialogue(FProprietaire, demande.titre);
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  dialogue.setFileMode(QFileDialog::AnyFile);
  dialogue.setNameFilters(demande.filtres);
  dialogue.setDefaultSuffix(demande.suffixeParDefaut);
  // Choosing an existing file replaces it without a question.
  dialogue.setOption(QFileDialog::DontConfirmOverwrite);
  if (!demande.dossier.isEmpty()) {
    dialogue.setDirectory(demande.dossier);
  }
  dialogue.selectFile(demande.nomPropose);
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialogue.selectedFiles().constFirst();
}

std::optional<QString> TDialoguesQt::DemanderCheminOuverture(const TDemandeOuverture& demande) {
  QFileDialog dialogue(FProprietaire, demande.titre, demande.dossier);
  dialogue.setAcceptMode(QFileDialog::AcceptOpen);
  dialogue.setFileMode(QFileDialog::ExistingFile);
  dialogue.setNameFilters(demande.filtres);
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialogue.selectedFiles().constFirst();
}
