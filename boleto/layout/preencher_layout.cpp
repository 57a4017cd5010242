#include "boleto/layout/preencher_layout.h"

#include "boleto/banks/banco104.h"
#include "boleto/layout/layout_boleto.h"
#include "boleto/motor/banco_base.h"
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/relogio.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/titulo.h"
#include "platform/text/formato.h"

namespace textos_boleto {

QStringList Instrucoes(const TTitulo& t)
{
    QStringList r;
    if (t.DataProtesto.isValid())
        r << QStringLiteral("Protestar em ") + formato::data(t.DataProtesto);
    if (!t.ValorAbatimento.isZero())
        r << QStringLiteral("Conceder abatimento de %1 para pagamento até %2")
                 .arg(t.ValorAbatimento.toStringReais(),
                      formato::data(t.DataAbatimento.isValid() ? t.DataAbatimento : t.DataVencimento));
    if (!t.ValorDesconto.isZero()) {
        QString s =
            QStringLiteral("Conceder desconto de %1 por dia de antecipação").arg(t.ValorDesconto.toStringReais());
        if (t.DataDesconto.isValid())
            s += QStringLiteral(" para pagamento até ") + formato::data(t.DataDesconto);
        r << s;
    }
    if (!t.ValorMoraJuros.isZero()) {
        QString s = QStringLiteral("Cobrar juros de %1 por dia de atraso").arg(t.ValorMoraJuros.toStringReais());
        if (t.DataMoraJuros.isValid())
            s += QStringLiteral(" para pagamento a partir de ") + formato::data(t.DataMoraJuros);
        r << s;
    }
    r << t.Instrucoes;
    return r;
}

QString DocumentoSacado(const TPessoa& sacado)
{
    switch (sacado.TipoInscricao) {
    case tiPessoaFisica:
        return QStringLiteral("CPF: ") + AplicarMascara(u"!000\\.000\\.000\\-00;0; ", sacado.NumeroCPFCGC);
    case tiPessoaJuridica:
        return QStringLiteral("CNPJ: ") + AplicarMascara(u"!00\\.000\\.000\\/0000\\-00;0; ", sacado.NumeroCPFCGC);
    case tiOutro:
        break;
    }
    return sacado.NumeroCPFCGC;
}

QString EnderecoSacado(const TEndereco& e)
{
    return (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento).toUpper();
}

QString CidadeSacado(const TEndereco& e)
{
    const QString quatro = QStringLiteral("    ");
    return (AplicarMascara(u"00000-000;0; ", e.CEP) + quatro + e.Bairro + quatro + e.Cidade + quatro + e.Estado)
        .toUpper();
}

QString EnderecoCedente(const TEndereco& e)
{
    return e.Rua + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + u'/' + e.Estado;
}

QStringList AtendimentoBanco104()
{
    return {
        QStringLiteral("SAC CAIXA: 0800 726 0101"),
        QStringLiteral("Pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
        QStringLiteral("Ouvidoria: 0800 725 7474"),
        QStringLiteral("caixa.gov.br"),
    };
}

} // namespace textos_boleto

void PreencherLayout(TTitulo& t, TLayoutBoleto& l)
{
    using namespace textos_boleto;

    // The texts the bank may show its own way; the default ones first.
    QString agenciaCodigo = t.Cedente.ContaBancaria.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
    QString nossoNumero = t.NossoNumero + u'-' + t.DigitoNossoNumero();
    QString carteira = t.Carteira;
    QString especie;
    const QString codigo = CodigoBancoFormatado(t.Cedente.ContaBancaria.Banco.Codigo());
    if (const TBancoBase* banco = ProcurarBanco(codigo))
        banco->FormatarBoleto(t, agenciaCodigo, nossoNumero, carteira, especie);
    // The kind the bank returns is not printed: the slip always says "RC".

    const TBanco& banco = t.Cedente.ContaBancaria.Banco;
    const QString nomeBanco = banco.Nome(); // also refreshes the logo index
    l.LayoutBoleto.Caption = QStringLiteral("Cobrança - ") + nomeBanco + QStringLiteral(" - Sacado: ") + t.Sacado.Nome;
    l.LayoutBoleto.PrintDialog = t.PrintDialog;

    const LogoBanco logo{banco.ImagemBanco(), codigo, nomeBanco};
    l.imgBanco1 = l.imgBanco2 = l.imgBanco3 = logo;
    l.txtNumeroBanco1 = l.txtNumeroBanco2 = l.txtNumeroBanco3 = banco.Codigo() + u'-' + banco.Digito();
    l.txtLocalPagamento1 = l.txtLocalPagamento3 = t.LocalPagamento.toUpper();

    l.txtDataVencimento1 = l.txtDataVencimento2 = l.txtDataVencimento3 = formato::data(t.DataVencimento);
    l.txtDataDocumento2 = l.txtDataDocumento3 = formato::data(t.DataDocumento);
    l.txtDataProcessamento1 = l.txtDataProcessamento2 = l.txtDataProcessamento3 = formato::data(relogio::hoje());

    l.txtNomeCedente1 = l.txtNomeCedente2 = l.txtNomeCedente3 = t.Cedente.Nome.toUpper();
    l.txtCodigoCedente1 = l.txtCodigoCedente2 = l.txtCodigoCedente3 = agenciaCodigo;
    l.RLLabel10 = l.RLLabel39 = t.Cedente.NumeroCPFCGC;
    l.RLLabel19 = EnderecoCedente(t.Cedente.Endereco);

    l.txtNumeroDocumento1 = l.txtNumeroDocumento2 = l.txtNumeroDocumento3 = t.NumeroDocumento;
    l.txtEspecieDoc2 = l.txtEspecieDoc3 = QStringLiteral("RC");
    l.txtAceite2 = l.txtAceite3 = t.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
    l.txtNossoNumero1 = l.txtNossoNumero2 = l.txtNossoNumero3 = nossoNumero;
    l.txtCodigoBaixa2 = l.txtCodigoBaixa3 = nossoNumero;
    l.txtUsoBanco2 = TTitulo::Versao();
    l.txtUsoBanco3.clear();

    const bool caixa = codigo == u"104";
    l.txtCarteira2 = l.txtCarteira3 = caixa && TBanco104::Prefixo(t) == u"14" ? QStringLiteral("RG") : carteira;
    l.RLMemo1 = caixa ? AtendimentoBanco104() : QStringList();

    l.txtEspecie1 = l.txtEspecie2 = l.txtEspecie3 = QStringLiteral("R$");
    l.txtQuantidade2.clear();
    l.txtQuantidade3.clear();
    l.txtValorMoeda2.clear();
    l.txtValorMoeda3.clear();
    l.txtDesconto3.clear();
    l.txtMoraMulta3.clear();
    l.txtValorCobrado3.clear();
    l.txtValorDocumento1 = l.txtValorDocumento2 = l.txtValorDocumento3 = t.ValorDocumento.toString();

    l.txtNomeSacado1 = l.txtNomeSacado2 = l.txtNomeSacado3 = t.Sacado.Nome.toUpper();
    l.txtCpfCnpjSacado2 = l.txtCpfCnpjSacado3 = DocumentoSacado(t.Sacado);
    l.txtEnderecoSacado2 = l.txtEnderecoSacado3 = EnderecoSacado(t.Sacado.Endereco);
    l.txtCidadeSacado2 = l.txtCidadeSacado3 = CidadeSacado(t.Sacado.Endereco);
    l.txtSacadorAvalista2 = l.txtSacadorAvalista3 = t.Sacado.SacadorAvalista.toUpper();
    l.txtReferencia2 = l.txtReferencia3 = t.Referencia;
    l.txtInstrucoes3 = Instrucoes(t);

    // The barcode is built twice, as the slip always did: once for the
    // digitable line, once for the bars.
    l.txtLinhaDigitavel = l.RLLabel36 = MontarLinhaDigitavel(t.MontarCodigoBarras());
    l.imgCodigoBarra = t.MontarCodigoBarras();
}
