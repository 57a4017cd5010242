// What the tables of return positions share (test_posicoes_retorno400.cpp,
// test_posicoes_retorno240.cpp): what the reader must give of the file and of
// each title, written by hand in a row, and the checks of it.
#pragma once

#include "boleto/motor/remessa.h"
#include "tests/boleto/motor/impressao_qt.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <optional>

#include <gtest/gtest.h>

namespace tabelaretorno {

// What the reader must give of the file; nullopt: not checked for that bank.
// A date expected as QDate() means "no date".
struct Arquivo {
    std::optional<QDate> dataArquivo;
    std::optional<QDateTime> dataHoraArquivo;
    std::optional<int> numeroArquivo;
};

// What the reader must give of a title; nullptr / nullopt: not checked for
// that bank. A date expected as QDate() means "no date".
struct Lido {
    const char16_t* cedente = nullptr;
    std::optional<TTipoInscricao> tipoInscricao;
    const char16_t* cnpj = nullptr;
    const char16_t* codigoCedente = nullptr;
    const char16_t* digitoCodigoCedente = nullptr;
    const char16_t* agencia = nullptr;
    const char16_t* digitoAgencia = nullptr;
    const char16_t* conta = nullptr;
    const char16_t* digitoConta = nullptr;
    const char16_t* convenio = nullptr;
    const char16_t* seuNumero = nullptr;
    const char16_t* seuNumeroSemBrancos = nullptr; // without the blanks around it
    const char16_t* nossoNumero = nullptr;
    const char16_t* nossoNumeroRetorno = nullptr;
    const char16_t* carteira = nullptr;
    const char16_t* numeroDocumento = nullptr;
    const char16_t* documentoSemBrancos = nullptr; // the document number without the blanks around it
    const char16_t* ocorrencia = nullptr;
    const char16_t* descricaoOcorrencia = nullptr;
    std::optional<TTipoOcorrencia> tipo;
    std::optional<QDate> dataOcorrencia, dataBaixa, dataCredito, vencimento;
    std::optional<TEspecieDocumento> especie;
    // Amounts in centavos.
    std::optional<qint64> documento, despesaCobranca, outrasDespesas, iof, abatimento, desconto, recebido, moraJuros,
        outrosCreditos;
    const char16_t* motivo = nullptr;
    const char16_t* descricaoMotivo = nullptr;
    const char16_t* sacado = nullptr;
    const char16_t* sacadoSemBrancos = nullptr; // the name without the blanks around it
    const char16_t* cpfSacado = nullptr;
    std::optional<TTipoInscricao> tipoInscricaoSacado;
};

inline void texto(const QString& lido, const char16_t* esperado, const char* campo)
{
    if (esperado) {
        EXPECT_EQ(lido, QString::fromUtf16(esperado)) << campo;
    }
}

template<typename T, typename U>
void valor(const T& lido, const std::optional<U>& esperado, const char* campo)
{
    if (esperado) {
        EXPECT_EQ(lido, *esperado) << campo;
    }
}

inline void data(const QDate& lida, const std::optional<QDate>& esperada, const char* campo)
{
    if (!esperada)
        return;
    if (esperada->isValid()) {
        EXPECT_EQ(lida, *esperada) << campo << ": " << lida.toString(Qt::ISODate).toStdString();
    } else {
        EXPECT_FALSE(lida.isValid()) << campo << ": " << lida.toString(Qt::ISODate).toStdString();
    }
}

inline void centavos(const Currency& lido, const std::optional<qint64>& esperado, const char* campo)
{
    if (esperado) {
        EXPECT_EQ(lido, Currency::fromCentavos(*esperado)) << campo << ": " << lido.centavos() << " centavos";
    }
}

inline void conferirArquivo(const TRemessa& r, const Arquivo& e)
{
    data(r.DataArquivo.date(), e.dataArquivo, "data do arquivo");
    valor(r.DataArquivo, e.dataHoraArquivo, "data e hora do arquivo");
    valor(r.NumeroArquivo, e.numeroArquivo, "número do arquivo");
}

// Every field of `e` the row gives, and the bank's code `codigo` always.
inline void conferirTitulo(const TTitulo& t, const Lido& e, const QString& codigo)
{
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), codigo);
    texto(t.Cedente.Nome, e.cedente, "cedente");
    valor(t.Cedente.TipoInscricao, e.tipoInscricao, "tipo de inscrição");
    texto(t.Cedente.NumeroCPFCGC, e.cnpj, "CPF/CNPJ");
    texto(t.Cedente.CodigoCedente, e.codigoCedente, "código do cedente");
    texto(t.Cedente.DigitoCodigoCedente, e.digitoCodigoCedente, "dígito do código do cedente");
    texto(t.Cedente.ContaBancaria.CodigoAgencia, e.agencia, "agência");
    texto(t.Cedente.ContaBancaria.DigitoAgencia, e.digitoAgencia, "dígito da agência");
    texto(t.Cedente.ContaBancaria.NumeroConta, e.conta, "conta");
    texto(t.Cedente.ContaBancaria.DigitoConta, e.digitoConta, "dígito da conta");
    texto(t.Cedente.ContaBancaria.Convenio, e.convenio, "convênio");
    texto(t.SeuNumero, e.seuNumero, "seu número");
    texto(t.SeuNumero.trimmed(), e.seuNumeroSemBrancos, "seu número");
    texto(t.NossoNumero, e.nossoNumero, "nosso número");
    texto(t.NossoNumeroRetorno, e.nossoNumeroRetorno, "nosso número do banco");
    texto(t.Carteira, e.carteira, "carteira");
    texto(t.NumeroDocumento, e.numeroDocumento, "número do documento");
    texto(t.NumeroDocumento.trimmed(), e.documentoSemBrancos, "número do documento");
    texto(t.OcorrenciaOriginal, e.ocorrencia, "ocorrência");
    texto(t.DescricaoOcorrenciaOriginal, e.descricaoOcorrencia, "descrição da ocorrência");
    valor(t.TipoOcorrencia, e.tipo, "tipo da ocorrência");
    data(t.DataOcorrencia, e.dataOcorrencia, "data da ocorrência");
    data(t.DataBaixa, e.dataBaixa, "data da baixa");
    data(t.DataCredito, e.dataCredito, "data do crédito");
    data(t.DataVencimento, e.vencimento, "vencimento");
    valor(t.EspecieDocumento, e.especie, "espécie");
    centavos(t.ValorDocumento, e.documento, "valor do documento");
    centavos(t.ValorDespesaCobranca, e.despesaCobranca, "despesa de cobrança");
    centavos(t.ValorOutrasDespesas, e.outrasDespesas, "outras despesas");
    centavos(t.ValorIOF, e.iof, "IOF");
    centavos(t.ValorAbatimento, e.abatimento, "abatimento");
    centavos(t.ValorDesconto, e.desconto, "desconto");
    centavos(t.ValorRecebido, e.recebido, "valor recebido");
    centavos(t.ValorMoraJuros, e.moraJuros, "juros de mora");
    centavos(t.ValorOutrosCreditos, e.outrosCreditos, "outros créditos");
    texto(t.MotivoRejeicaoComando, e.motivo, "motivo");
    texto(t.DescricaoMotivoRejeicaoComando, e.descricaoMotivo, "descrição do motivo");
    texto(t.Sacado.Nome, e.sacado, "sacado");
    texto(t.Sacado.Nome.trimmed(), e.sacadoSemBrancos, "sacado");
    texto(t.Sacado.NumeroCPFCGC, e.cpfSacado, "CPF/CNPJ do sacado");
    valor(t.Sacado.TipoInscricao, e.tipoInscricaoSacado, "tipo de inscrição do sacado");
}

} // namespace tabelaretorno
