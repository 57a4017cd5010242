// TLayoutBoleto: the single-slip page of a title, on A4 portrait. Three parts
// from top to bottom: the delivery receipt ("Comprovante de Entrega", RLBand1,
// left out when it is hidden), the payer's receipt ("Recibo do Pagador",
// RLBand2) and the compensation slip with the barcode (RLBand3).
//
// The layout holds the filled texts under the names of the slip's controls
// (PreencherLayout fills them from a title) and paints itself with QPainter, so
// that the preview, the printer and the PDF show the same page. The boxes,
// captions and fixed texts are the layout's own (desenho_boleto.cpp).
#pragma once

#include "boleto/motor/titulo.h"
#include "platform/report/documento.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

// The bank's logo as the slip shows it: the entry `Indice` of the logos shipped
// with the program (logos_bancos.h); the code and name draw the neutral mark
// used when there is no logo picture for the entry.
struct LogoBanco {
    std::uint8_t Indice = 0;
    QString Codigo; // three digits
    QString Nome;
};

struct BandaBoleto {
    bool Visible = true;
};

struct RelatorioBoleto {
    QString Caption;         // the preview window's and the PDF's title
    bool PrintDialog = true; // printing from the preview shows the print dialog
};

class TLayoutBoleto final : public relatorio::DocumentoPaginado {
public:
    RelatorioBoleto LayoutBoleto;
    BandaBoleto RLBand1; // delivery receipt: printed when visible
    BandaBoleto RLBand2; // payer's receipt
    BandaBoleto RLBand3; // compensation slip

    LogoBanco imgBanco1, imgBanco2, imgBanco3;
    QString txtNumeroBanco1, txtNumeroBanco2, txtNumeroBanco3;
    QString txtLocalPagamento1, txtLocalPagamento3;
    QString txtDataVencimento1, txtDataVencimento2, txtDataVencimento3;
    QString txtDataDocumento2, txtDataDocumento3;
    QString txtDataProcessamento1, txtDataProcessamento2, txtDataProcessamento3;
    QString txtNomeCedente1, txtNomeCedente2, txtNomeCedente3;
    QString txtCodigoCedente1, txtCodigoCedente2, txtCodigoCedente3;
    QString RLLabel10; // beneficiary's CPF/CNPJ, payer's receipt
    QString RLLabel39; // beneficiary's CPF/CNPJ, compensation slip
    QString RLLabel19; // beneficiary's address, payer's receipt
    QString txtNumeroDocumento1, txtNumeroDocumento2, txtNumeroDocumento3;
    QString txtEspecieDoc2, txtEspecieDoc3;
    QString txtAceite2, txtAceite3;
    QString txtNossoNumero1, txtNossoNumero2, txtNossoNumero3;
    QString txtCodigoBaixa2;
    QString txtCodigoBaixa3; // filled, not printed: the slip shows no "Código de Baixa" box
    QString txtUsoBanco2, txtUsoBanco3;
    QString txtCarteira2, txtCarteira3;
    QStringList RLMemo1; // the bank's customer-service block of the payer's receipt
    QString txtEspecie1, txtEspecie2, txtEspecie3;
    QString txtQuantidade2, txtQuantidade3;
    QString txtValorMoeda2, txtValorMoeda3;
    QString txtDesconto3, txtMoraMulta3, txtValorCobrado3;
    QString txtValorDocumento1, txtValorDocumento2, txtValorDocumento3;
    QString txtNomeSacado1, txtNomeSacado2, txtNomeSacado3;
    QString txtCpfCnpjSacado2, txtCpfCnpjSacado3;
    QString txtEnderecoSacado2, txtEnderecoSacado3;
    QString txtCidadeSacado2, txtCidadeSacado3;
    QString txtSacadorAvalista2, txtSacadorAvalista3;
    QString txtReferencia2, txtReferencia3; // hidden: filled, never printed
    QStringList txtInstrucoes3;
    QString txtLinhaDigitavel;    // header of the compensation slip
    QString RLLabel36;            // top right of the payer's receipt
    TCodigoBarras imgCodigoBarra; // drawn as bars, 390 x 50 pixels

    // A4 portrait, drawn from the sheet's corner.
    QPageLayout layoutPagina() const override;
    int paginas() const override { return 1; }
    void pintarPagina(QPainter& p, int indice) const override;
    QString titulo() const override { return LayoutBoleto.Caption; }

    // Where each part starts on the page, in report pixels from the sheet's top
    // (-1 for a part that is not printed): the visible parts follow one another.
    struct Posicoes {
        qreal comprovante = -1, recibo = -1, ficha = -1;
    };
    Posicoes posicoes() const;
};

// The label with the maker's web address printed at the foot of the payer's
// receipt. A setting of the program: empty by default (nothing printed).
QString EnderecoWebFabricante();
void DefinirEnderecoWebFabricante(const QString& endereco);
