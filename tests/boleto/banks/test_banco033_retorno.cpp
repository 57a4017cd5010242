// Santander's CNAB 240 return: dates, occurrences and reasons, the files it
// refuses, and the nosso número's round trip from the slip through the
// remittance and back.
#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/rotinas.h"
#include "tests/boleto/banks/apoio033.h"

using apoio::erroDe;
using apoio033::retorno;
using apoio033::segmentoT;
using apoio033::segmentoU;
using cnab::LinhaFixa;

namespace {

TRemessa ler(const QStringList& linhas)
{
    TRemessa r;
    r.NomeArquivo = QStringLiteral("COB033.RET");
    r.LayoutArquivo = laCNAB400;
    EXPECT_TRUE(apoio033::banco().LerRetorno(r, linhas));
    return r;
}

} // namespace

// The header and segments T and U read field by field: a row of
// test_posicoes_retorno240.cpp.

TEST(Banco033Retorno, Ocorrencias)
{
    const struct {
        const char16_t* codigo;
        TTipoOcorrencia tipo;
        const char16_t* descricao;
    } casos[] = {
        {u"02", toRetornoRegistroConfirmado, u"02-Entrada confirmada"},
        {u"03", toRetornoRegistroRecusado, u"03-Entrada rejeitada"},
        {u"30", toRetornoRegistroRecusado, u"30-Alteração de dados rejeitada"},
        {u"06", toRetornoLiquidado, u"06-Liquidação"},
        {u"17", toRetornoLiquidado, u"17-Liquidação após baixa ou liquidação título não registrado"},
        {u"09", toRetornoBaixado, u"09-Baixa"},
        {u"12", toRetornoRecebimentoInstrucaoConcederAbatimento, u"12-Confirmação recebimento instrução de abatimento"},
        {u"13", toRetornoRecebimentoInstrucaoCancelarAbatimento,
         u"13-Confirmação recebimento instrução de cancelamento abatimento"},
        {u"14", toRetornoRecebimentoInstrucaoAlterarVencimento,
         u"14-Confirmação recebimento instrução alteração de vencimento"},
        {u"19", toRetornoRecebimentoInstrucaoProtestar, u"19-Confirmação de recebimento de instruções para protesto"},
        {u"20", toRetornoRecebimentoInstrucaoSustarProtesto,
         u"20-Confirmação recebimento instrução de sustação/cancelamento de protesto"},
        {u"23", toRetornoEncaminhadoACartorio, u"23-Remessa a cartorio"},
        {u"24", toRetornoRetiradoDeCartorio, u"24-Retirada de cartorio e manutenção em carteira"},
        {u"25", toRetornoProtestado, u"25-Protestado e baixado /baixa por ter sido protestado/"},
        {u"26", toRetornoComandoRecusado, u"26-Instrução rejeitada"},
        {u"27", toRetornoRecebimentoInstrucaoAlterarDados, u"27-Confirmação do pedido de alteração de outros dados"},
        {u"28", toRetornoDebitoTarifas, u"28-Manutenção de tarifas/custas"},
        {u"36", toRetornoRecebimentoInstrucaoConcederDesconto, u""},
        {u"37", toRetornoRecebimentoInstrucaoCancelarDesconto, u""},
        {u"43", toRetornoProtestoOuSustacaoEstornado, u""},
        {u"44", toRetornoBaixaOuLiquidacaoEstornada, u""},
        {u"45", toRetornoDadosAlterados, u""},
        {u"04", toRetornoOutrasOcorrencias, u"04-Transferencia de carteira/entrada"},
        {u"11", toRetornoOutrasOcorrencias, u"11-Titulos em carteira /em ser/"},
        {u"29", toRetornoOutrasOcorrencias, u"29-Ocorrencias do sacado"},
        {u"99", toRetornoOutrasOcorrencias, u""},
    };
    for (const auto& c : casos) {
        const TRemessa r = ler(retorno({segmentoT(c.codigo, u"1001"), segmentoU()}));
        ASSERT_EQ(r.Titulos.Count(), 1);
        const TTitulo& t = r.Titulos.Titulo(0);
        const std::string codigo = QString::fromUtf16(c.codigo).toStdString();
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromUtf16(c.codigo)) << codigo;
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << codigo;
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf16(c.descricao)) << codigo;
        // The credit and write-off dates belong to payments only.
        const bool pago = c.tipo == toRetornoLiquidado;
        EXPECT_EQ(t.DataCredito, pago ? QDate(2024, 3, 18) : QDate()) << codigo;
        EXPECT_EQ(t.DataBaixa, pago ? QDate(2024, 3, 18) : QDate()) << codigo;
        EXPECT_EQ(t.DataOcorrencia, QDate(2024, 3, 15)) << codigo;
    }
}

TEST(Banco033Retorno, Motivos)
{
    const struct {
        const char16_t* ocorrencia;
        const char16_t* campo;
        const char16_t* motivo;
        const char16_t* descricao;
    } casos[] = {
        {u"03", u"08        ", u"08", u"08-Nosso número inválido"},
        {u"03", u"0000000063", u"0000000063", u"63-Entrada para título já cadastrada"},
        // The field read as one number: 300000000 has no row.
        {u"03", u"0300000000", u"0300000000", u""},
        // A number beyond 32 bits is no reason to refuse the file.
        {u"26", u"9900000000", u"9900000000", u""},
        {u"02", u"00        ", u"00", u""},
        {u"02", u"          ", u"", u""},
        {u"28", u"  04      ", u"04", u"04-Tarifa de Protesto"},
        {u"09", u"12", u"12", u"12-Decurso prazo - Cliente"},
        // Without a reason table the field is kept and not described.
        {u"12", u"AB", u"AB", u""},
    };
    for (const auto& c : casos) {
        const TRemessa r = ler(retorno({segmentoT(c.ocorrencia, u"1001", c.campo), segmentoU()}));
        ASSERT_EQ(r.Titulos.Count(), 1);
        const std::string campo = QString::fromUtf16(c.campo).toStdString();
        EXPECT_EQ(r.Titulos.Titulo(0).MotivoRejeicaoComando, QString::fromUtf16(c.motivo)) << campo;
        EXPECT_EQ(r.Titulos.Titulo(0).DescricaoMotivoRejeicaoComando, QString::fromUtf16(c.descricao)) << campo;
    }
    // A reason that is no number, where the occurrence has reasons: the line is refused.
    EXPECT_EQ(erroDe([] {
                  ler(retorno({segmentoT(u"03", u"1001", u"A8"), segmentoU()}));
              }),
              u"Linha 3, posição 209: \"A8        \" não é um número");
}

TEST(Banco033Retorno, DatasZeradasOuEmBrancoSaoSemData)
{
    for (const char16_t* vazio : {u"00000000", u"        "}) {
        LinhaFixa t = segmentoT(u"06", u"1001");
        t.poe(70, vazio);
        LinhaFixa u = segmentoU();
        u.poe(138, vazio).poe(146, vazio);
        LinhaFixa h = apoio033::headerRetorno();
        h.poe(144, vazio);
        QStringList linhas = retorno({t, u});
        linhas[0] = h;
        const TRemessa r = ler(linhas);
        ASSERT_EQ(r.Titulos.Count(), 1);
        const TTitulo& titulo = r.Titulos.Titulo(0);
        EXPECT_FALSE(titulo.DataVencimento.isValid());
        EXPECT_FALSE(titulo.DataOcorrencia.isValid());
        EXPECT_FALSE(titulo.DataCredito.isValid());
        EXPECT_FALSE(titulo.DataBaixa.isValid());
        EXPECT_FALSE(r.DataArquivo.date().isValid());
    }
    // A date that does not exist refuses the line.
    LinhaFixa t = segmentoT(u"06", u"1001");
    t.poe(70, u"31022024");
    EXPECT_NE(erroDe([&] { ler(retorno({t, segmentoU()})); }), u"(nenhum erro)");
}

TEST(Banco033Retorno, ValorRecebidoDoSegmentoU)
{
    // A payment with its segment U: the amount paid is what the settlement records.
    LinhaFixa u = segmentoU();
    u.campo(78, 15, cnab::Formato::Centavos, Currency::fromCentavos(99));
    TRemessa r = ler(retorno({segmentoT(u"06", u"1001"), u}));
    EXPECT_EQ(r.Titulos.Titulo(0).ValorRecebido, Currency::fromCentavos(99));
    EXPECT_EQ(r.Titulos.Titulo(0).ValorDocumento, Currency::fromCentavos(123457));

    // A payment without its segment U, or with no amount paid, refuses the file.
    EXPECT_EQ(erroDe([] { ler(retorno({segmentoT(u"06", u"1001")})); }),
              u"Linha 3, posição 14: o título liquidado (nosso número 0000000001001) não vem seguido do segmento U, "
              u"que traz o valor pago");
    u.poe(78, QString(15, u' '));
    EXPECT_NE(erroDe([&] { ler(retorno({segmentoT(u"06", u"1001"), u})); }), u"(nenhum erro)");

    // A title that was not paid may come without its segment U.
    r = ler(retorno({segmentoT(u"02", u"1001")}));
    ASSERT_EQ(r.Titulos.Count(), 1);
    EXPECT_EQ(r.Titulos.Titulo(0).ValorRecebido, Currency());
}

TEST(Banco033Retorno, OutrosSegmentosSaoIgnorados)
{
    LinhaFixa y(240);
    y.poe(1, u"03300013").poe(14, u"Y");
    const LinhaFixa lote2 = apoio033::loteRetorno().poe(4, u"0002");
    const TRemessa r = ler(retorno({segmentoT(u"02", u"1001"), y, lote2, segmentoT(u"06", u"1002"), segmentoU(), y}));
    ASSERT_EQ(r.Titulos.Count(), 2);
    EXPECT_EQ(r.Titulos.Titulo(0).NossoNumero, u"0000000001001");
    EXPECT_EQ(r.Titulos.Titulo(1).NossoNumero, u"0000000001002");
    EXPECT_EQ(r.Titulos.Titulo(1).ValorRecebido, Currency::fromCentavos(125001));
}

TEST(Banco033Retorno, Recusas)
{
    TRemessa r;
    r.NomeArquivo = QStringLiteral("COB033.RET");
    const TBancoBase& b = apoio033::banco();
    EXPECT_EQ(erroDe([&] { b.LerRetorno(r, {}); }), u"O retorno está vazio. Não há dados para processar");
    r.Titulos.AdicionarCopia(apoio033::titulo(1));
    EXPECT_EQ(erroDe([&] { b.LerRetorno(r, {linharetorno::cabecalho400(u"033")}); }),
              u"Tamanho de registro inválido: 400");
    EXPECT_EQ(r.LayoutArquivo, laOutro);
    EXPECT_EQ(r.Titulos.Count(), 0);

    QStringList linhas = retorno({segmentoT(u"02", u"1001")});
    linhas[0] = apoio033::headerRetorno().poe(143, u"1");
    EXPECT_EQ(erroDe([&] { b.LerRetorno(r, linhas); }),
              u"COB033.RET não é um arquivo de retorno de cobrança com layout CNAB240");
    EXPECT_EQ(r.LayoutArquivo, laCNAB240);
    linhas[0] = apoio033::headerRetorno().poe(1, u"341");
    EXPECT_EQ(erroDe([&] { b.LerRetorno(r, linhas); }), u"Este não é um retorno de cobrança do banco 033 - BANESPA");
    linhas[0] = apoio033::headerRetorno().poe(8, u"1");
    EXPECT_EQ(erroDe([&] { b.LerRetorno(r, linhas); }),
              u"Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
    linhas[0] = apoio033::headerRetorno();
    linhas[1] = apoio033::loteRetorno().poe(9, u"R01");
    EXPECT_EQ(erroDe([&] { b.LerRetorno(r, linhas); }), u"Este não é um lote de retorno de cobrança");
    EXPECT_EQ(erroDe([&] { b.LerRetorno(r, {apoio033::headerRetorno()}); }),
              u"Este não é um lote de retorno de cobrança");

    // An occurrence code that is not a number.
    EXPECT_EQ(erroDe([&] { b.LerRetorno(r, retorno({segmentoT(u"  ", u"1001")})); }),
              u"Linha 3, posição 16: o campo numérico está em branco");

    // Through the engine: a file in which the bank found no title.
    apoio::Arquivos arq;
    TRemessa vazio;
    EXPECT_TRUE(erroDe([&] {
                    arq.retorno(vazio, retorno({}));
                }).startsWith(QStringLiteral("Nenhum título foi encontrado no arquivo de retorno ")));
}

// ----- printed = written = read -----

TEST(Banco033Retorno, NossoNumeroIdaEVolta)
{
    // Two titles, one with the longest number the slip prints.
    std::vector<TTitulo> titulos{apoio033::titulo(1), apoio033::titulo(2)};
    titulos[1].NossoNumero = QStringLiteral("123456789012");
    apoio::Arquivos arq;
    const QStringList enviado = arq.remessa(titulos, laCNAB240);
    ASSERT_EQ(enviado.size(), 8);

    // The bank returns each title's identification, as registered at 45-57 of
    // its segment P, at 41-53 of segment T, and reports both paid.
    QStringList detalhes;
    for (int i = 0; i < 2; ++i) {
        LinhaFixa t = segmentoT(u"06", u"");
        t.poe(41, enviado[2 + 2 * i].mid(44, 13));
        detalhes << t << segmentoU();
    }
    TRemessa lido;
    arq.retorno(lido, retorno(detalhes));
    ASSERT_EQ(lido.Titulos.Count(), 2);

    for (int i = 0; i < 2; ++i) {
        TTitulo t = titulos[std::size_t(i)];
        const TTitulo& voltou = lido.Titulos.Titulo(i);
        // Printed: the slip's nosso número and the barcode's.
        QString agencia, impresso, carteira, especie;
        apoio033::banco().FormatarBoleto(t, agencia, impresso, carteira, especie);
        const QString noCodigoDeBarras = t.MontarCodigoBarras().Codigo.mid(27, 12);
        const QString escrito = enviado[2 + 2 * i].mid(44, 13);

        EXPECT_EQ(apoio::comoNumero(impresso.left(12)), apoio::comoNumero(t.NossoNumero)) << i;
        EXPECT_EQ(apoio::comoNumero(noCodigoDeBarras), apoio::comoNumero(t.NossoNumero)) << i;
        EXPECT_EQ(apoio::comoNumero(escrito), apoio::comoNumero(t.NossoNumero)) << i;
        EXPECT_EQ(voltou.NossoNumero, escrito) << i;
        EXPECT_EQ(impresso, CampoN(voltou.NossoNumero, 12) + u'-' + voltou.DigitoNossoNumero()) << i;
        // The settlement finds the same title, paid.
        EXPECT_EQ(apoio::tituloLiquidado(titulos, voltou.NossoNumero), i);
        EXPECT_TRUE(bancos::EhLiquidacao(voltou.TipoOcorrencia));
        EXPECT_EQ(voltou.ValorRecebido, Currency::fromCentavos(125001));
    }
}
