// "Sped" (TFrmSped): the period, the layout version in force for it (shown,
// not chosen: the Guia Prático's table decides it), the file to write, the
// accountant's data, the notice with "Li e concordo", and "Apurar e Gerar
// Arquivo", which builds the EFD-Contribuições file (sped_regras.h) and writes
// it whole. Lots with inconsistent data are listed under "AVISOS IMPORTANTES";
// the success message is shown only when that list stays empty. The file goes
// where the clerk chooses (the user's documents folder unless another is
// typed or picked); a name without extension gets ".txt".
#pragma once

#include "platform/ui/janela_modulo.h"
#include "platform/ui/ultima_instancia.h"
#include "reports/sped/sped_regras.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TFrmSped : public ui::JanelaModulo {
    Q_OBJECT
public:
    explicit TFrmSped(QWidget* pai = nullptr);

    QDateEdit* de() const { return m_de; }
    QDateEdit* ate() const { return m_ate; }
    // The version the file gets for the period typed, or why there is none.
    QLabel* versao() const { return m_versao; }
    QLineEdit* arquivo() const { return m_arquivo; }
    // The accountant's inputs by role: "nome", "cpf", "crc", "cnpj", "endereco",
    // "numero", "complemento", "bairro", "cep", "municipio".
    QLineEdit* contador(const QString& papel) const { return m_contador.value(papel); }
    QCheckBox* concordo() const { return m_concordo; }
    QPlainTextEdit* avisos() const { return m_avisos; }
    QPlainTextEdit* termos() const { return m_termos; }
    QPushButton* botaoGerar() const { return m_gerar; }

    sped::Parametros parametros() const;
    // The file the export writes: the name typed, in the documents folder
    // when it names no folder, with ".txt" when it has no extension.
    QString caminhoArquivo() const;

public Q_SLOTS:
    void gerarArquivo();     // Button1Click
    void completarArquivo(); // JvFilenameEdit1Change
    void escolherArquivo();
    void mostrarVersao();

private:
    QDateEdit* m_de = nullptr;
    QDateEdit* m_ate = nullptr;
    QLabel* m_versao = nullptr;
    QLineEdit* m_arquivo = nullptr;
    QHash<QString, QLineEdit*> m_contador;
    QCheckBox* m_concordo = nullptr;
    QPlainTextEdit* m_avisos = nullptr;
    QPlainTextEdit* m_termos = nullptr;
    QProgressBar* m_progresso = nullptr;
    QPushButton* m_gerar = nullptr;
    ui::UltimaInstancia<TFrmSped> m_ultima;
};

extern TFrmSped* FrmSped;
