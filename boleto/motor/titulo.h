// One bank slip ("título") and the people, address and account around it, as
// value types: copying a title copies its beneficiary, payer, addresses,
// accounts and instruction lines. Money is Currency; a null QDate is "not set".
//
// The bank-specific parts (the nosso número's check digit, the barcode's free
// field, the bank's printed name) come from the bank-rule class of the
// beneficiary's bank (TBancoBase, found in the registry by code).
#pragma once

#include "boleto/motor/tipos_boleto.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

class QImage;

struct TEndereco {
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    TEstado Estado; // at most 2 characters
    TCEP CEP;       // at most 8 characters, digits only
    QString EMail;

    void CopiarDe(const TEndereco& outro) { *this = outro; }
};

// The bank of an account. The code is kept with 3 digits ("1" is stored as
// "001"), and "000" is kept as the empty code: both mean the fallback rules.
class TBanco {
public:
    const QString& Codigo() const { return m_codigo; }
    void setCodigo(QStringView codigo);
    // Check digit of the bank code: "" for the empty code, "X" for 748,
    // otherwise modulus 11 of the code ("001" gives "9").
    QString Digito() const;
    // Printed name from the bank-rule class; also refreshes ImagemBanco.
    // No class for the code: ErroBoleto "O banco %s não está disponível".
    QString Nome() const;
    // Logo index of the slip layouts, as of the last reading of Nome.
    std::uint8_t ImagemBanco() const { return m_imagem; }

    void CopiarDe(const TBanco& outro) { setCodigo(outro.Codigo()); }

private:
    QString m_codigo;
    mutable std::uint8_t m_imagem = 0;
};

struct TContaBancaria {
    TBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString Convenio; // the agreement number the bank gave the beneficiary
    QString NomeCliente;

    void CopiarDe(const TContaBancaria& outro) { *this = outro; }
};

// A payer, or (through TCedente) a beneficiary.
struct TPessoa {
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC; // CPF or CNPJ, digits only
    QString Nome;
    QString SacadorAvalista; // the guarantor printed on the slip
    TEndereco Endereco;
    TContaBancaria ContaBancaria;

    void CopiarDe(const TPessoa& outro) { *this = outro; }
};

struct TCedente : TPessoa {
    QString CodigoCedente; // the beneficiary code the bank assigned
    QString DigitoCodigoCedente;

    void CopiarDe(const TCedente& outro) { *this = outro; }
};

// The 44-digit barcode of a title.
struct TCodigoBarras {
    QString Codigo;
};

class TTitulo {
public:
    static QString Versao() { return QStringLiteral("1.0.0"); }
    static QString LocalPagamentoPadrao();

    TTitulo();

    // The component's own properties.
    QString Name;
    int Tag = 0; // 0 prints the delivery receipt of the slip

    TBoletoLayout BoletoLayout = blPadrao;
    bool PrintDialog = true;
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal; // occurrence code as the return file has it
    QString DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString DescricaoMotivoRejeicaoComando;
    QString LocalPagamento;
    TCedente Cedente;
    TPessoa Sacado;
    QString SeuNumero;
    QString NossoNumero; // without check digit
    // A return's nosso número as the bank wrote it, when the bank writes more
    // than NossoNumero (Sicredi: year, byte, sequence and check digit;
    // Sicoob: eleven digits and the check digit), so
    // that settlement can check the digit against the account; else empty.
    QString NossoNumeroRetorno;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TEspecieDocumento EspecieDocumento = edDuplicataMercantil;
    QDate DataProcessamento;
    QDate DataDocumento;
    QDate DataVencimento;
    TextoLimitado<255> Referencia;
    QDate DataOcorrencia;
    QDate DataCredito;
    QDate DataAbatimento;
    QDate DataDesconto;
    QDate DataMoraJuros;
    QDate DataProtesto;
    QDate DataBaixa;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;  // per day of early payment when DataDesconto is set
    Currency ValorMoraJuros; // per day of delay when DataMoraJuros is set
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    Currency ValorRecebido;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    TLayoutNN LayoutNN = lnN11;
    const QImage* ImagemEmpresa = nullptr; // referenced, not owned, not used here

    // Copies every property but BoletoLayout (and the version, which is fixed).
    void CopiarDe(const TTitulo& outro);

    // Check digit of the nosso número, from the bank of the beneficiary.
    QString DigitoNossoNumero() const;
    // The 44-digit barcode; refuses (ErroBoleto, naming the cause) a due date
    // before 07/10/1997, an amount of R$ 100.000.000,00 or more, and a bank free
    // field that is not 25 digits. A title without due date has factor 0000.
    TCodigoBarras MontarCodigoBarras() const;
};
