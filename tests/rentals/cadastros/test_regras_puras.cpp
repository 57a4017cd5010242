// The registers' rules that need no database: the CPF and CNPJ checks, the
// measurement line, the due day 31, the map address, the sale commission and
// the data panel's lines.
#include "rentals/imoveis/imoveis_regras.h"
#include "rentals/pessoas/clientes_regras.h"

#include <gtest/gtest.h>

using clientes::Veredito;

TEST(Documentos, CpfPorTabela)
{
    struct Caso {
        const char* texto;
        Veredito esperado;
    };
    // The last two digits are checked against the first nine. For 123.456.789 the weighted sums
    // are 210 and 255, with remainders 1 and 2 on division by 11, which give 0 and 9, hence "-09".
    // Nine or ten digits are already refused, while eight give no verdict, so a number still being
    // typed is not called wrong too early.
    const Caso casos[] = {
        {"111.111.111-11", Veredito::Valido}, // one repeated digit is not refused
        {"123.456.789-09", Veredito::Valido},
        {"12345678909", Veredito::Valido},
        {"123.456.789-00", Veredito::Invalido},
        {"123.456.789-0", Veredito::Invalido}, // ten digits
        {"123.456.789", Veredito::Invalido},   // nine digits
        {"123.456.78", Veredito::Nenhum},      // too few for a verdict
        {"", Veredito::Nenhum},
        {"529.982.247-25", Veredito::Valido},
        {"529.982.247-52", Veredito::Invalido},
    };
    // Streams the text into the failure message, so a failing row can be told from the others.
    for (const Caso& c : casos)
        EXPECT_EQ(clientes::verificarCpf(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
    EXPECT_TRUE(clientes::ValidaCPF(QStringLiteral("123.456.789-09")));
    // This form answers only yes or no, so a number that is too short comes out the same as a
    // wrong one; verificarCpf keeps the two apart.
    EXPECT_FALSE(clientes::ValidaCPF(QStringLiteral("123.456.789")));
}

TEST(Documentos, CnpjPorTabela)
{
    struct Caso {
        const char* texto;
        Veredito esperado;
    };
    // For 11.222.333/0001 the weighted sums are 102 and 120, with remainders 3 and 10 on division
    // by 11, which give 8 and 1. Twelve digits are refused as incomplete, while ten are still too
    // few for a verdict.
    const Caso casos[] = {
        {"11.222.333/0001-81", Veredito::Valido}, {"11.222.333/0001-80", Veredito::Invalido},
        {"11222333000181", Veredito::Valido},     {"11.222.333/0001", Veredito::Invalido}, // twelve digits
        {"11.222.333/00", Veredito::Nenhum},      {"", Veredito::Nenhum},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(clientes::verificarCnpj(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST(Documentos, MensagemMascaraERotuloPeloTipoDePessoa)
{
    EXPECT_EQ(clientes::mensagemDocumento(clientes::PessoaFisica, QStringLiteral("123.456.789-00")),
              QStringLiteral("CPF inválido"));
    // An empty document gives no message: only the Invalido verdict produces one, so an unfilled
    // field is not reported as wrong.
    EXPECT_EQ(clientes::mensagemDocumento(clientes::PessoaFisica, QString()), QString());
    EXPECT_EQ(clientes::mensagemDocumento(clientes::PessoaJuridica, QStringLiteral("11.222.333/0001-80")),
              QStringLiteral("CNPJ inválido"));
    EXPECT_EQ(clientes::mensagemDocumento(clientes::PessoaJuridica, QStringLiteral("11.222.333/0001-81")), QString());
    // Without a person type nothing is checked.
    EXPECT_EQ(clientes::mensagemDocumento(QString(), QStringLiteral("123.456.789-00")), QString());
    EXPECT_EQ(clientes::mascaraDocumento(clientes::PessoaFisica), QStringLiteral("999.999.999-99"));
    EXPECT_EQ(clientes::mascaraDocumento(clientes::PessoaJuridica), QStringLiteral("99.999.999/9999-99"));
    EXPECT_EQ(clientes::rotuloRg(clientes::PessoaFisica), QStringLiteral("R.G."));
    // With no person type the label falls back to the one for a natural person, although the
    // document check stays silent in that case.
    EXPECT_EQ(clientes::rotuloRg(QString()), QStringLiteral("R.G."));
    EXPECT_EQ(clientes::rotuloRg(clientes::PessoaJuridica), QStringLiteral("C. Social"));
}

TEST(Imovel, LinhaDeMetragem)
{
    EXPECT_EQ(imoveis::linhaMetragem({3.0, 4.0, std::nullopt, std::nullopt}), QStringLiteral("3 x 4"));
    // Missing measures are skipped along with their separator, so two values at any positions give
    // one " x ". Decimals use a comma, and whole numbers have none.
    EXPECT_EQ(imoveis::linhaMetragem({std::nullopt, 2.5, std::nullopt, 10.0}), QStringLiteral("2,5 x 10"));
    EXPECT_EQ(imoveis::linhaMetragem({std::nullopt, std::nullopt, std::nullopt, std::nullopt}), QString());
    // Each entry ends with a carriage return, so a new one can be added straight after the old
    // text without a separator.
    EXPECT_EQ(
        imoveis::acrescentarMetragem(QStringLiteral("Hall: 2\r"), QStringLiteral("Sala 1"), QStringLiteral("3 x 4")),
        QStringLiteral("Hall: 2\rSala 1: 3 x 4\r"));
    // Checks the two ends of the list and one entry inside it, so the order matters at the ends.
    const QStringList c = imoveis::comodos();
    EXPECT_EQ(c.first(), QStringLiteral("Dormitório 1"));
    EXPECT_EQ(c.last(), QStringLiteral("Área do Terreno"));
    EXPECT_TRUE(c.contains(QStringLiteral("Wc Suíte 3")));
}

TEST(Imovel, DiaTrintaEUmViraTrinta)
{
    QString d = QStringLiteral("31");
    // The text is changed in place and the return value says whether it was, so a caller can tell
    // the clerk about the change.
    EXPECT_TRUE(imoveis::corrigirDia31(d));
    EXPECT_EQ(d, QStringLiteral("30"));
    // The whole text has to be "31": "310" starts the same way and must stay as it is, as must an
    // empty day.
    for (const char* outro : {"30", "1", "", "310"}) {
        QString o = QString::fromLatin1(outro);
        EXPECT_FALSE(imoveis::corrigirDia31(o)) << outro;
        EXPECT_EQ(o, QString::fromLatin1(outro));
    }
}

TEST(Imovel, EnderecoDoMapaCodificado)
{
    // The base address ends in a slash here and has none further down; both must lead to a single
    // slash before "maps".
    const QUrl u = imoveis::enderecoMapa(QStringLiteral("https://maps.exemplo.com/"), QStringLiteral("Rua A & B #12"),
                                         QStringLiteral("São Paulo"), QStringLiteral("SP"));
    // Compared in fully encoded form, because the default text form of a QUrl may show some
    // escapes decoded.
    const QString t = u.toString(QUrl::FullyEncoded);
    EXPECT_TRUE(t.startsWith(QStringLiteral("https://maps.exemplo.com/maps?f=q&hl=pt-BR&geocode=&q=")))
        << t.toStdString();
    const QString q = t.section(QStringLiteral("&q="), 1);
    // "&" and "#" cannot change the query; spaces become "+".
    EXPECT_EQ(q, QStringLiteral("Rua+A+%26+B+%2312-S%C3%A3o+Paulo,SP"));
    // An unescaped "#" would have started a fragment and cut the address off at the house number.
    EXPECT_EQ(u.fragment(), QString());
    const QUrl mais = imoveis::enderecoMapa(QStringLiteral("maps.exemplo.com"), QStringLiteral("Av. 1+2"),
                                            QStringLiteral("X"), QStringLiteral("PR"));
    EXPECT_TRUE(mais.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("q=Av.+1%2B2-X,PR")))
        << mais.toString().toStdString();
}

TEST(Imovel, ComissaoDaVendaSemArredondar)
{
    EXPECT_EQ(imoveis::comissaoVenda(Currency::fromReais(200000), 6), Currency::fromReais(12000));
    // 1000 x 3.333 / 100 = 33.33, with a percentage that is not whole.
    EXPECT_EQ(imoveis::comissaoVenda(*Currency::parse(u"1000,00"), 3.333), *Currency::parse(u"33,33"));
    // 100 x 1.2345 / 100 = 1.2345: all four decimals are kept, where rounding to cents would give
    // 1.23.
    EXPECT_EQ(imoveis::comissaoVenda(*Currency::parse(u"100,00"), 1.2345), *Currency::parse(u"1,2345"));
}

TEST(Imovel, CamposChave)
{
    imoveis::TextosChave t{QStringLiteral("Residencial"), QStringLiteral("Apto"), QStringLiteral("Aluguel"),
                           QStringLiteral("Disponível"), QStringLiteral("Bia")};
    EXPECT_FALSE(imoveis::faltamCamposChave(t, false, true));
    // The two flags stand for the two missing values, and only both together make the record
    // incomplete; one of rent or sale value is enough.
    EXPECT_TRUE(imoveis::faltamCamposChave(t, true, true));
    t.corretor.clear();
    EXPECT_TRUE(imoveis::faltamCamposChave(t, false, false));
    // The message names what is missing, and only that.
    struct Caso {
        imoveis::TextosChave textos;
        bool semValores;
        const char* mensagem;
    };
    // A fresh complete set, because t has lost its broker by now.
    const imoveis::TextosChave todos{QStringLiteral("Residencial"), QStringLiteral("Apto"), QStringLiteral("Aluguel"),
                                     QStringLiteral("Disponível"), QStringLiteral("Bia")};
    // The names follow the message's own order, with Status first, not the order of the fields in
    // TextosChave. A text of blanks counts as missing. Commas separate the names and "e" comes
    // before the last, while the two values share one entry.
    const Caso casos[] = {
        {{todos.tipo, todos.categoria, todos.modalidade, todos.status, {}}, false,
         "Nem todos os campos chave foram preenchidos [Corretor]"},
        {{{}, todos.categoria, todos.modalidade, QStringLiteral(" "), todos.corretor}, false,
         "Nem todos os campos chave foram preenchidos [Status e Tipo]"},
        {{}, true,
         "Nem todos os campos chave foram preenchidos [Status, Tipo, Modalidade, Categoria, Corretor e Valor ou Valor "
         "de venda]"},
        {todos, true, "Nem todos os campos chave foram preenchidos [Valor ou Valor de venda]"},
    };
    // The same closing text ends each message, so the table holds only the part that varies.
    const QString naoGravado = QStringLiteral("\n\nO imóvel não foi gravado: preencha esses campos e salve novamente.");
    for (const Caso& c : casos)
        EXPECT_EQ(imoveis::mensagemCamposChave(imoveis::camposChaveFaltando(c.textos, c.semValores, c.semValores)),
                  QString::fromUtf8(c.mensagem) + naoGravado);
    // One value missing and the other present: nothing is reported, in line with faltamCamposChave
    // above.
    EXPECT_TRUE(imoveis::camposChaveFaltando(todos, false, true).isEmpty());
    // A missing field whose list has no entry yet says where its entries are created.
    EXPECT_EQ(imoveis::mensagemCamposChave({QStringLiteral("Tipo"), QStringLiteral("Categoria"), QStringLiteral("Corretor")},
                                           {QStringLiteral("Categoria"), QStringLiteral("Corretor")}),
              QStringLiteral("Nem todos os campos chave foram preenchidos [Tipo, Categoria e Corretor]") + naoGravado +
                  QStringLiteral("\n\nAinda não há opções cadastradas para:\n"
                                 "- Categoria: cadastre as opções no quadro \"Categoria do Imóvel\" da janela "
                                 "Configurações (Ferramentas > Configurações).\n"
                                 "- Corretor: cadastre as opções pelo botão \"Corretores\" da janela Configurações "
                                 "(Ferramentas > Configurações)."));
}

TEST(Imovel, LinhasDoPainelDeDados)
{
    // Only some of the fields are filled, to show what the panel does with the others.
    imoveis::DadosPainel d;
    d.codigo = QStringLiteral("7");
    d.endereco = QStringLiteral("Rua A");
    d.cidade = QStringLiteral("Curitiba");
    d.uf = QStringLiteral("PR");
    d.status = QStringLiteral("Disponível");
    d.valor = Currency::fromReais(1500);
    d.descricao = QStringLiteral("Bonito");
    const QStringList l = imoveis::textoPainelDados(d);
    // Fields left out still take their line, so the total stays at 18 and the positions checked
    // below do not move.
    ASSERT_EQ(l.size(), 18);
    EXPECT_EQ(l[0], QStringLiteral("Imóvel número 7"));
    EXPECT_EQ(l[4], QStringLiteral("Curitiba - PR"));
    EXPECT_EQ(l[9], QStringLiteral("Disponível"));
    // The panel writes amounts in full, with thousands point and cents, so 1500 becomes
    // "1.500,00".
    EXPECT_EQ(l[11], QStringLiteral("Aluguel: R$ 1.500,00"));
    // With no sale value the label and currency sign remain and the amount is blank, not zero.
    EXPECT_EQ(l[12], QStringLiteral("Venda: R$ "));
    EXPECT_EQ(l[15], QStringLiteral("Descrição:"));
    EXPECT_EQ(l[17], QStringLiteral("Bonito"));
}
