// The plain-text report of a remittance or return file (TRemessa::MontarRelatorio).
#include "boleto/motor/remessa.h"

#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/rotinas.h"
#include "platform/text/formato.h"

namespace {

QString dinheiro(Currency v)
{
    return formato::moeda(v);
}

bool emBranco(const QString& s)
{
    return s.trimmed().isEmpty();
}

void blocoPessoa(QStringList& r, const TPessoa& p, const TCedente* cedente)
{
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ") +
                 AplicarMascara(u"!###\\.###\\.###\\.###\\-##;0; ", p.NumeroCPFCGC);
        break;
    case tiPessoaJuridica:
        r << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ") +
                 AplicarMascara(u"!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC);
        break;
    case tiOutro:
        r << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC;
        break;
    }
    const TEndereco& e = p.Endereco;
    if (!emBranco(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP))
        r << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento +
                 QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ") +
                 e.Estado + QStringLiteral(" - ") + e.CEP.left(5) + u'-' + e.CEP.mid(5, 3);
    const TContaBancaria& c = p.ContaBancaria;
    if (!emBranco(c.Banco.Codigo()))
        r << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito() +
                 QStringLiteral(" - ") + c.Banco.Nome() + QStringLiteral(" / ") + c.CodigoAgencia.trimmed() +
                 QStringLiteral(" / ") + c.NumeroConta.trimmed() + u'-' + c.DigitoConta.trimmed();
    if (cedente && !(emBranco(cedente->CodigoCedente) && emBranco(cedente->DigitoCodigoCedente)))
        r << QStringLiteral(" Código cedente  : ") + cedente->CodigoCedente.trimmed() + u'-' +
                 cedente->DigitoCodigoCedente.trimmed();
}

void blocoTitulo(QStringList& r, const TTitulo& t)
{
    auto data = [&r](const char* rotulo, const QDate& d) {
        if (d.isValid())
            r << QString::fromUtf8(rotulo) + formato::data(d);
    };
    auto texto = [&r](const char* rotulo, const QString& s) {
        if (!emBranco(s))
            r << QString::fromUtf8(rotulo) + s;
    };
    auto positivo = [&r](const char* rotulo, Currency v) {
        if (v > Currency())
            r << QString::fromUtf8(rotulo) + dinheiro(v);
    };

    r << QString();
    r << QStringLiteral("Tipo ocorrência  : ") + TextoTipoOcorrencia(t.TipoOcorrencia);
    texto("Motivo rejeição  : ", t.MotivoRejeicaoComando);
    texto("Seu número       : ", t.SeuNumero);
    if (!emBranco(t.NossoNumero)) {
        // A returned title may not carry what its bank needs for the digit
        // (Itaú returns its carteira as a letter): the number then goes alone
        // rather than the whole report failing.
        QString digito;
        try {
            digito = u'-' + t.DigitoNossoNumero();
        } catch (const ErroBoleto&) {
            // A title whose check digit cannot be worked out is listed without it.
        }
        r << QStringLiteral("Nosso número     : ") + t.NossoNumero + digito;
    }
    texto("Carteira         : ", t.Carteira);
    texto("Número documento : ", t.NumeroDocumento);
    data("Data documento   : ", t.DataDocumento);
    data("Data vencimento  : ", t.DataVencimento);
    data("Data ocorrência  : ", t.DataOcorrencia);
    data("Data crédito     : ", t.DataCredito);
    r << QStringLiteral("Valor documento  : ") + dinheiro(t.ValorDocumento);
    positivo("Despesa cobrança : ", t.ValorDespesaCobranca);
    data("Abatimento até   : ", t.DataAbatimento);
    positivo("Valor abatimento : ", t.ValorAbatimento);
    if (t.ValorDesconto > Currency()) {
        if (t.DataDesconto.isValid()) {
            data("Desconto até     : ", t.DataDesconto);
            positivo("Vr. desconto/dia : ", t.ValorDesconto);
        } else {
            positivo("Valor desconto   : ", t.ValorDesconto);
        }
    }
    if (t.ValorMoraJuros > Currency()) {
        if (t.DataMoraJuros.isValid()) {
            data("Juros a partir de: ", t.DataMoraJuros);
            positivo("Valor juros/dia  : ", t.ValorMoraJuros);
        } else {
            positivo("Valor mora/juros : ", t.ValorMoraJuros);
        }
    }
    positivo("Outros acréscimos: ", t.ValorOutrosCreditos);
    positivo("Valor IOF        : ", t.ValorIOF);
    if (t.DataCredito.isValid())
        r << QStringLiteral("Valor do crédito : ") +
                 dinheiro(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto +
                          t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
    data("Protestar em     : ", t.DataProtesto);
    data("Baixar em        : ", t.DataBaixa);
    r << QStringLiteral("CEDENTE");
    blocoPessoa(r, t.Cedente, &t.Cedente);
    r << QStringLiteral("SACADO");
    blocoPessoa(r, t.Sacado, nullptr);
    const QString instrucoes = t.Instrucoes.join(QStringLiteral("\r\n"));
    if (!emBranco(instrucoes)) {
        r << QStringLiteral("<INSTRUÇÕES>     :");
        r << instrucoes;
    }
    r << QString();
    r << QString(80, u'-');
}

} // namespace

QString TextoTipoOcorrencia(TTipoOcorrencia tipo)
{
    const char* t = nullptr;
    switch (tipo) {
    case toRemessaRegistrar:
        t = "Registrar o título no banco";
        break;
    case toRemessaBaixar:
        t = "Baixar o título no banco";
        break;
    case toRemessaDebitarEmConta:
        t = "Debitar em conta";
        break;
    case toRemessaConcederAbatimento:
        t = "Conceder abatimento";
        break;
    case toRemessaCancelarAbatimento:
        t = "Cancelar abatimento";
        break;
    case toRemessaConcederDesconto:
        t = "Conceder desconto";
        break;
    case toRemessaCancelarDesconto:
        t = "Cancelar desconto";
        break;
    case toRemessaAlterarVencimento:
        t = "Alterar vencimento";
        break;
    case toRemessaProtestar:
        t = "Protestar o título";
        break;
    case toRemessaCancelarInstrucaoProtesto:
        t = "Cancelar instrução de protesto";
        break;
    case toRemessaDispensarJuros:
        t = "Dispensar juros";
        break;
    case toRemessaAlterarNomeEnderecoSacado:
        t = "Alterar nome e endereço do sacado";
        break;
    case toRemessaOutrasOcorrencias:
        t = "Outras ocorrências de remessa";
        break;
    case toRetornoRegistroConfirmado:
        t = "Registro do título foi confirmado";
        break;
    case toRetornoRegistroRecusado:
        t = "Registro do título foi recusado";
        break;
    case toRetornoComandoRecusado:
        t = "Comando recusado";
        break;
    case toRetornoLiquidado:
        t = "O título foi liquidado";
        break;
    case toRetornoBaixado:
        t = "O título foi baixado";
        break;
    case toRetornoRecebimentoInstrucaoBaixar:
        t = "Recebimento de instrução para baixar título";
        break;
    case toRetornoBaixaOuLiquidacaoEstornada:
        t = "Baixa / liquidação estornada";
        break;
    case toRetornoTituloEmSer:
        t = "Título em ser";
        break;
    case toRetornoRecebimentoInstrucaoConcederAbatimento:
        t = "Recebimento de instrução para conceder abatimento";
        break;
    case toRetornoAbatimentoConcedido:
        t = "Abatimento concedido";
        break;
    case toRetornoRecebimentoInstrucaoCancelarAbatimento:
        t = "Recebimento de instrução para cancelar abatimento";
        break;
    case toRetornoAbatimentoCancelado:
        t = "Abatimento cancelado";
        break;
    case toRetornoRecebimentoInstrucaoConcederDesconto:
        t = "Recebimento de instrução para conceder desconto";
        break;
    case toRetornoDescontoConcedido:
        t = "Desconto concedido";
        break;
    case toRetornoRecebimentoInstrucaoCancelarDesconto:
        t = "Recebimento de instrução para cancelar desconto";
        break;
    case toRetornoDescontoCancelado:
        t = "Desconto cancelado";
        break;
    case toRetornoRecebimentoInstrucaoAlterarDados:
        t = "Recebimento de instrução para alterar dados";
        break;
    case toRetornoDadosAlterados:
        t = "Dados alterados";
        break;
    case toRetornoRecebimentoInstrucaoAlterarVencimento:
        t = "Recebimento de instrução para alterar vencimento";
        break;
    case toRetornoVencimentoAlterado:
        t = "Vencimento alterado";
        break;
    case toRetornoRecebimentoInstrucaoProtestar:
        t = "Recebimento de instrução para protestar título";
        break;
    case toRetornoProtestado:
        t = "Título protestado";
        break;
    case toRetornoRecebimentoInstrucaoSustarProtesto:
        t = "Recebimento de instrução para sustar protesto";
        break;
    case toRetornoProtestoSustado:
        t = "Protesto sustado";
        break;
    case toRetornoDebitoEmConta:
        t = "Debitado em conta";
        break;
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado:
        t = "Recebimento de instrução para alterar nome do sacado";
        break;
    case toRetornoNomeSacadoAlterado:
        t = "Nome do sacado alterado";
        break;
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        t = "Recebimento instrução para alterar endereço do sacado";
        break;
    case toRetornoEnderecoSacadoAlterado:
        t = "Endereço do sacado alterado";
        break;
    case toRetornoEncaminhadoACartorio:
        t = "Título encaminhado para cartório";
        break;
    case toRetornoRetiradoDeCartorio:
        t = "Título retirado do cartório";
        break;
    case toRetornoRecebimentoInstrucaoDispensarJuros:
        t = "Recebimento de instrucão para dispensar juros";
        break;
    case toRetornoJurosDispensados:
        t = "Juros dispensados";
        break;
    case toRetornoManutencaoTituloVencido:
        t = "Manutenção de título vencido";
        break;
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        t = "Recebimento de instrução para alterar tipo de cobrança";
        break;
    case toRetornoTipoCobrancaAlterado:
        t = "Tipo de cobrança alterado";
        break;
    case toRetornoDespesasProtesto:
        t = "Despesas com protesto";
        break;
    case toRetornoDespesasSustacaoProtesto:
        t = "Despesas com sustação de protesto";
        break;
    case toRetornoProtestoOuSustacaoEstornado:
        t = "Protesto ou sustação estornado";
        break;
    case toRetornoDebitoTarifas:
        t = "Débito de tarifas";
        break;
    case toRetornoOutrasOcorrencias:
        t = "Outra ocorrência de retorno";
        break;
    default:
        t = "Outra ocorrência não identificada";
        break;
    }
    return QString::fromUtf8(t);
}

QStringList TRemessa::MontarRelatorio() const
{
    QStringList r;
    r << QString(80, u'=') << QString();
    r << QStringLiteral("Nome do arquivo  : ") + NomeArquivo;
    r << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo);
    QString data;
    if (DataArquivo.isValid())
        data = DataArquivo.time() == QTime(0, 0) ? formato::data(DataArquivo.date()) : formato::dataHora(DataArquivo);
    r << QStringLiteral("Data do arquivo  : ") + data;
    switch (LayoutArquivo) {
    case laCNAB240:
        r << QStringLiteral("Layout do arquivo: CNAB240");
        break;
    case laCNAB400:
        r << QStringLiteral("Layout do arquivo: CNAB400");
        break;
    case laOutro:
        r << QStringLiteral("Layout do arquivo: Outro");
        break;
    }
    switch (TipoMovimento) {
    case tmRemessa:
        r << QStringLiteral("Tipo de movimento: Remessa");
        break;
    case tmRetorno:
        r << QStringLiteral("Tipo de movimento: Retorno");
        break;
    case tmRemessaTeste:
        r << QStringLiteral("Tipo de movimento: Remessa - Teste");
        break;
    case tmRetornoTeste:
        r << QStringLiteral("Tipo de movimento: Retorno - Teste");
        break;
    case tmOutro:
        r << QStringLiteral("Tipo de movimento: Outro");
        break;
    }
    r << QString() << QString(80, u'=');
    for (const TTitulo& t : Titulos)
        blocoTitulo(r, t);
    return r;
}
