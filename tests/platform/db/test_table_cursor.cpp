// The cursor of a Table: lazy opening, pages in the database's order (nulls,
// ties and case-insensitive orders across page boundaries), grid access,
// filters, search, bookmarks and the hidden row id.
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "tests/platform/db/banco_teste.h"

#include <algorithm>

using namespace dbteste;

namespace {

template <typename B>
class CursorTeste : public BancoTeste<B> {
public:
    // What a single query gives, for comparing the paged walks against.
    QList<int> codigos(const QString& sql)
    {
        QList<int> r;
        const int n = this->db().valor(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") x")).toInt();
        for (int i = 0; i < n; ++i)
            r << this->db().valor(sql + QStringLiteral(" LIMIT 1 OFFSET ?"), {i}).toInt();
        return r;
    }

    // 450 people: 150 without a name, the rest from a few names in several
    // spellings, so that nulls and ties cross the page boundaries.
    void povoarClientes()
    {
        criar(this->db(), clientes());
        const QStringList nomes = {QStringLiteral("Álvaro"), QStringLiteral("álvaro"), QStringLiteral("Alberto"),
                                   QStringLiteral("ÉRICA"),  QStringLiteral("érica"),  QStringLiteral("Zé"),
                                   QStringLiteral("zeca"),   QStringLiteral("João"),   QStringLiteral("JOÃO"),
                                   QStringLiteral("Ana"),    QStringLiteral("ANA"),    QStringLiteral("ana")};
        db::Transacao tx(this->db());
        for (int i = 0; i < 450; ++i) {
            const int codigo = (i * 7919) % 1000 + 1; // distinct, out of insertion order
            const QVariant nome = i % 3 == 0 ? QVariant() : QVariant(nomes.at(i % nomes.size()));
            this->db().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"), {codigo, nome});
        }
        tx.confirmar();
    }

    QList<int> percorrerParaFrente(db::Table& t)
    {
        QList<int> r;
        t.first();
        while (!t.eof()) {
            r << t.campo(QStringLiteral("Codigo")).asInteger();
            t.next();
        }
        return r;
    }

    QList<int> percorrerParaTras(db::Table& t)
    {
        QList<int> r;
        if (t.last()) {
            do
                r << t.campo(QStringLiteral("Codigo")).asInteger();
            while (t.prior());
        }
        std::reverse(r.begin(), r.end());
        return r;
    }
};
TYPED_TEST_SUITE(CursorTeste, Backends, NomesBackends);

TYPED_TEST(CursorTeste, AbrirNaoLeLinhasEAsPaginasCrescem)
{
    criar(this->db(), alugueis());
    this->db().executar(
        QStringLiteral(
            "INSERT INTO alugueis (codigo, imovel, mes, ano, valor, pagar) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
            "SELECT n + 1 FROM s WHERE n < ?) SELECT n, n % 100, 'Janeiro', 2026, n, n FROM s"),
        {20000});

    QStringList comandos;
    this->db().setRastreio([&](const QString& sql) { comandos << sql; });
    auto lendoLinhas = [&]() {
        return std::count_if(comandos.begin(), comandos.end(), [](const QString& s) {
            return s.contains(QLatin1String("FROM \"alugueis\"")) && s.contains(QLatin1String("LIMIT"));
        });
    };
    db::Table t(this->db(), alugueis());
    t.setIndexName(QStringLiteral("IdxVencimento"));
    t.open();
    EXPECT_EQ(lendoLinhas(), 0) << comandos.join(QLatin1Char('\n')).toStdString();
    for (const QString& s : comandos)
        EXPECT_FALSE(s.contains(QLatin1String("FROM \"alugueis\""))) << s.toStdString();

    EXPECT_EQ(t.campo(QStringLiteral("Codigo")).asInteger() > 0, true);
    EXPECT_EQ(lendoLinhas(), 1); // the first page, when first needed
    for (int i = 0; i < 1500; ++i)
        ASSERT_TRUE(t.next());
    EXPECT_EQ(t.currentRow(), 1500);
    EXPECT_LE(lendoLinhas(), 6); // pages of 100, 200, 400, 800, 1000: not one per row
    comandos.clear();
    EXPECT_EQ(t.recordCount(), 20000);
    EXPECT_EQ(comandos.size(), 1);
    EXPECT_TRUE(comandos.first().startsWith(QLatin1String("SELECT COUNT(*)")));
    this->db().setRastreio(nullptr);
}

TYPED_TEST(CursorTeste, PercursoEmOrdemSemCaixaComNulosEEmpates)
{
    this->povoarClientes();
    db::Table t(this->db(), clientes());
    t.setIndexName(QStringLiteral("IdxNome"));
    t.open();
    const QList<int> esperado =
        this->codigos(QStringLiteral("SELECT codigo FROM clientes ORDER BY nivo_dobra(nome) NULLS FIRST, nivo_rid"));
    ASSERT_EQ(esperado.size(), 450);
    EXPECT_EQ(this->percorrerParaFrente(t), esperado);
    EXPECT_EQ(this->percorrerParaTras(t), esperado);
    // Nulls first, then the names without case or accents: Alberto, Álvaro/álvaro, Ana...
    t.moveTo(150);
    EXPECT_EQ(t.campo(QStringLiteral("Nome")).asString(), QStringLiteral("Alberto"));
    t.moveTo(149);
    EXPECT_TRUE(t.campo(QStringLiteral("Nome")).isNull());
    // By the key, the default order.
    t.setIndexName(QString());
    QList<int> porCodigo = esperado;
    std::sort(porCodigo.begin(), porCodigo.end());
    EXPECT_EQ(this->percorrerParaFrente(t), porCodigo);
}

TYPED_TEST(CursorTeste, PercursoPorDataComNulosEFiltro)
{
    criar(this->db(), alugueis());
    db::Transacao tx(this->db());
    for (int i = 0; i < 700; ++i) {
        const QVariant venc = i % 5 == 0 ? QVariant() : QVariant(QDate(2026, 1, 1).addDays((i * 37) % 90));
        this->db().executar(QStringLiteral("INSERT INTO alugueis (imovel, vencimento) VALUES (?, ?)"), {i % 3, venc});
    }
    tx.confirmar();
    db::Table t(this->db(), alugueis());
    t.setIndexName(QStringLiteral("IdxVencimento"));
    t.open();
    EXPECT_EQ(this->percorrerParaFrente(t),
              this->codigos(QStringLiteral("SELECT codigo FROM alugueis ORDER BY vencimento NULLS FIRST, nivo_rid")));
    t.setFilter(QStringLiteral("Imovel = 1"));
    t.setFiltered(true);
    const QList<int> filtrado = this->codigos(
        QStringLiteral("SELECT codigo FROM alugueis WHERE imovel = 1 ORDER BY vencimento NULLS FIRST, nivo_rid"));
    EXPECT_EQ(this->percorrerParaFrente(t), filtrado);
    EXPECT_EQ(this->percorrerParaTras(t), filtrado);
    EXPECT_EQ(t.recordCount(), filtrado.size());
}

TYPED_TEST(CursorTeste, PercorrerAlterandoCadaLinha)
{
    criar(this->db(), alugueis());
    db::Transacao tx(this->db());
    for (int i = 0; i < 330; ++i)
        this->db().executar(QStringLiteral("INSERT INTO alugueis (imovel, vencimento, pago) VALUES (?, ?, ?)"),
                            {i % 2, QDate(2026, 1, 1).addDays(i % 40), false});
    tx.confirmar();
    db::Table t(this->db(), alugueis());
    t.setIndexName(QStringLiteral("IdxVencimento"));
    t.open();

    // Editing as it walks, the row keeping its place: every row once, and the
    // pages are not read again after each post.
    int paginas = 0;
    this->db().setRastreio([&](const QString& sql) {
        paginas +=
            sql.startsWith(QLatin1String("SELECT \"alugueis\".\"nivo_rid\"")) && sql.contains(QLatin1String("LIMIT"));
    });
    int vistos = 0;
    t.first();
    while (!t.eof()) {
        t.edit();
        t.campo(QStringLiteral("Obs")).setAsString(QStringLiteral("visto"));
        ASSERT_TRUE(t.post());
        ++vistos;
        t.next();
    }
    this->db().setRastreio(nullptr);
    EXPECT_EQ(vistos, 330);
    EXPECT_LE(paginas, 4);
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(*) FROM alugueis WHERE obs = 'visto'")).toInt(), 330);

    // Editing the filtered column: each row leaves the filter, and the walk
    // still meets every row once.
    t.setFilter(QStringLiteral("Pago = False and Imovel = 1"));
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 165);
    vistos = 0;
    t.first();
    while (!t.eof()) {
        t.edit();
        t.campo(QStringLiteral("Pago")).setAsBoolean(true);
        ASSERT_TRUE(t.post());
        ++vistos;
        t.next();
    }
    EXPECT_EQ(vistos, 165);
    t.refresh();
    EXPECT_EQ(t.recordCount(), 0);
    // Moving the row in the order (a new due date) walks on from its new place.
    t.setFiltered(false);
    t.first();
    const int primeiro = t.campo(QStringLiteral("Codigo")).asInteger();
    t.edit();
    t.campo(QStringLiteral("Vencimento")).setAsDate(QDate(2030, 1, 1));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.campo(QStringLiteral("Codigo")).asInteger(), primeiro);
    EXPECT_FALSE(t.next());
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.currentRow(), 329);
}

TYPED_TEST(CursorTeste, GradeLeQualquerLinhaSemMoverOCursor)
{
    this->povoarClientes();
    db::Table t(this->db(), clientes());
    t.setIndexName(QStringLiteral("IdxNome"));
    t.open();
    const QList<int> esperado =
        this->codigos(QStringLiteral("SELECT codigo FROM clientes ORDER BY nivo_dobra(nome) NULLS FIRST, nivo_rid"));
    const int col = t.campo(QStringLiteral("Codigo")).indice();
    EXPECT_EQ(t.recordCount(), 450);
    for (int linha : {0, 449, 200, 201, 99, 100, 101, 350, 5, 448, 1, 250}) {
        EXPECT_EQ(t.valueAt(linha, col).toInt(), esperado.at(linha)) << linha;
        EXPECT_EQ(t.displayTextAt(linha, col), QString::number(esperado.at(linha)));
    }
    EXPECT_FALSE(t.valueAt(450, col).isValid());
    EXPECT_FALSE(t.valueAt(-1, col).isValid());
    EXPECT_EQ(t.currentRow(), 0); // reading rows did not move the cursor
    EXPECT_EQ(t.campo(QStringLiteral("Codigo")).asInteger(), esperado.first());

    ASSERT_TRUE(t.moveTo(300));
    EXPECT_EQ(t.currentRow(), 300);
    EXPECT_EQ(t.recNo(), 301);
    t.next();
    EXPECT_EQ(t.campo(QStringLiteral("Codigo")).asInteger(), esperado.at(301));
    t.prior();
    t.prior();
    EXPECT_EQ(t.campo(QStringLiteral("Codigo")).asInteger(), esperado.at(299));
    EXPECT_FALSE(t.moveTo(450));
    // After a search the position is worked out when asked.
    ASSERT_TRUE(t.locate(QStringLiteral("Codigo"), esperado.at(377)));
    EXPECT_EQ(t.currentRow(), 377);
    // The row being edited shows its edited values.
    t.edit();
    t.campo(QStringLiteral("Endereco")).setAsString(QStringLiteral("Rua Nova"));
    EXPECT_EQ(t.valueAt(377, t.campo(QStringLiteral("Endereco")).indice()).toString(), QStringLiteral("Rua Nova"));
    t.cancel();
}

TYPED_TEST(CursorTeste, FiltrosComAspasAcentosENulos)
{
    for (bool semCaixa : {false, true}) {
        auto def = clientes(semCaixa);
        criar(this->db(), def);
        this->db().executar(QStringLiteral("DELETE FROM clientes"));
        const QList<QVariantList> linhas = {
            {1, QStringLiteral("D'Ávila"), true, QStringLiteral("1990-01-01")},
            {2, QStringLiteral("d'ávila"), false, QStringLiteral("2000-12-17")},
            {3, QVariant(), QVariant(), QVariant()},
            {4, QStringLiteral(""), false, QVariant()},
            {5, QStringLiteral("Ana"), QVariant(), QStringLiteral("2000-12-18")},
            {6, QStringLiteral("ANA"), true, QVariant()},
        };
        for (const auto& l : linhas)
            this->db().executar(
                QStringLiteral("INSERT INTO clientes (codigo, nome, \"proprietário\", dtnasc) VALUES (?, ?, ?, ?)"),
                {l.at(0), l.at(1), l.at(2),
                 l.at(3).isValid() ? QVariant(QDate::fromString(l.at(3).toString(), Qt::ISODate)) : QVariant()});
        db::Table t(this->db(), def);
        t.open();
        auto filtrar = [&](const QString& texto) {
            t.setFilter(texto);
            t.setFiltered(true);
            QList<int> r = this->percorrerParaFrente(t);
            EXPECT_EQ(t.recordCount(), r.size()) << texto.toStdString();
            return r;
        };
        using L = QList<int>;
        EXPECT_EQ(filtrar(QStringLiteral("Nome = 'D''Ávila'")), semCaixa ? (L{1, 2}) : (L{1}));
        EXPECT_EQ(filtrar(QStringLiteral("Nome = 'ana'")), semCaixa ? (L{5, 6}) : (L{}));
        EXPECT_EQ(filtrar(QStringLiteral("Nome is null")), (L{3, 4}));
        EXPECT_EQ(filtrar(QStringLiteral("Nome = ''")), (L{3, 4}));
        EXPECT_EQ(filtrar(QStringLiteral("Nome is not null")), (L{1, 2, 5, 6}));
        EXPECT_EQ(filtrar(QStringLiteral("Nome <> 'Ana'")), semCaixa ? (L{1, 2, 3, 4}) : (L{1, 2, 3, 4, 6}));
        EXPECT_EQ(filtrar(QStringLiteral("Proprietário <> True")), (L{2, 3, 4, 5}));
        EXPECT_EQ(filtrar(QStringLiteral("Proprietário = True")), (L{1, 6}));
        EXPECT_EQ(filtrar(QStringLiteral("DtNasc >= '17/12/2000'")), (L{2, 5}));
        EXPECT_EQ(filtrar(QStringLiteral("DtNasc < '17/12/2000' or DtNasc is null")), (L{1, 3, 4, 6}));
        EXPECT_EQ(filtrar(QStringLiteral("Nome = 'an*'")), semCaixa ? (L{5, 6}) : (L{}));
        EXPECT_EQ(filtrar(QStringLiteral("Nome like 'A%'")), semCaixa ? (L{5, 6}) : (L{5, 6}));
        EXPECT_EQ(filtrar(QStringLiteral("Nome like 'a%'")), semCaixa ? (L{5, 6}) : (L{}));
        EXPECT_EQ(filtrar(QStringLiteral("(Codigo = 1 or Codigo = 5) and not Nome = 'Ana'")), (L{1}));
        EXPECT_EQ(filtrar(QStringLiteral("Codigo <> 0")), (L{1, 2, 3, 4, 5, 6}));

        // A bad filter is refused and the one in force stays.
        filtrar(QStringLiteral("Codigo >= 5"));
        for (const char* ruim : {"Xyz = 1", "DtNasc = '31/02/2000'", "Codigo = "}) {
            try {
                t.setFilter(QString::fromUtf8(ruim));
                ADD_FAILURE() << ruim;
            } catch (const db::Erro& e) {
                EXPECT_EQ(e.tipo(), db::TipoErro::Filtro) << ruim;
            }
            EXPECT_EQ(t.filter(), QStringLiteral("Codigo >= 5"));
            EXPECT_EQ(t.recordCount(), 2);
        }
        // The structured form.
        t.setFiltro(db::Filtro::igual(QStringLiteral("Nome"), QStringLiteral("Ana")) ||
                    db::Filtro::nulo(QStringLiteral("DtNasc")));
        EXPECT_EQ(this->percorrerParaFrente(t), semCaixa ? (L{3, 4, 5, 6}) : (L{3, 4, 5, 6}));
        t.limparFiltro();
        EXPECT_EQ(t.recordCount(), 6);
    }
}

TYPED_TEST(CursorTeste, LocalizarEMarcadores)
{
    criar(this->db(), clientes());
    int codigo = 0;
    for (const char* nome : {"Maria", "D'Ávila", "d'ávila", "Ana", "ANA"})
        this->db().executar(QStringLiteral("INSERT INTO clientes (codigo, nome, \"proprietário\") VALUES (?, ?, ?)"),
                            {++codigo, QString::fromUtf8(nome), codigo % 2 == 0});
    this->db().executar(QStringLiteral("INSERT INTO clientes (codigo) VALUES (6)"));
    db::Table t(this->db(), clientes());
    int rolagens = 0;
    t.eventos().afterScroll = [&](db::Table&) { ++rolagens; };
    t.open();
    auto codigoAtual = [&]() { return t.campo(QStringLiteral("Codigo")).asInteger(); };

    EXPECT_TRUE(t.locate(QStringLiteral("Nome"), QStringLiteral("Ana")));
    EXPECT_EQ(codigoAtual(), 4);
    EXPECT_EQ(rolagens, 1);
    EXPECT_FALSE(t.locate(QStringLiteral("Nome"), QStringLiteral("ana")));
    EXPECT_EQ(codigoAtual(), 4); // not found: the cursor stays
    EXPECT_EQ(rolagens, 1);
    db::OpcoesLocalizar semCaixa;
    semCaixa.semCaixa = true;
    EXPECT_TRUE(t.locate(QStringLiteral("Nome"), QStringLiteral("D'AVILA"), semCaixa));
    EXPECT_EQ(codigoAtual(), 2);
    db::OpcoesLocalizar parcial;
    parcial.parcial = true;
    EXPECT_TRUE(t.locate(QStringLiteral("Nome"), QStringLiteral("Mar"), parcial));
    EXPECT_EQ(codigoAtual(), 1);
    parcial.semCaixa = true;
    EXPECT_TRUE(t.locate(QStringLiteral("Nome"), QStringLiteral("an"), parcial));
    EXPECT_EQ(codigoAtual(), 4);
    EXPECT_TRUE(t.locate(QStringList{QStringLiteral("Nome"), QStringLiteral("Proprietário")},
                         QVariantList{QStringLiteral("d'ávila"), false}));
    EXPECT_EQ(codigoAtual(), 3);
    EXPECT_TRUE(t.locate(QStringLiteral("Nome"), QVariant()));
    EXPECT_EQ(codigoAtual(), 6);
    EXPECT_THROW(t.locate(QStringLiteral("Inexistente"), 1), db::Erro);

    const db::Marcador m = t.bookmark();
    t.first();
    EXPECT_EQ(codigoAtual(), 1);
    EXPECT_TRUE(t.gotoBookmark(m));
    EXPECT_EQ(codigoAtual(), 6);
    t.setFilter(QStringLiteral("Codigo < 3"));
    t.setFiltered(true);
    EXPECT_FALSE(t.gotoBookmark(m)); // filtered out
    EXPECT_FALSE(t.gotoBookmark(db::Marcador{}));
}

TYPED_TEST(CursorTeste, TabelaSemChaveEditadaPeloIdOculto)
{
    criar(this->db(), configuracoes());
    // A physical column that no field declares is left alone.
    this->db().executar(QStringLiteral("ALTER TABLE configuracoes ADD COLUMN extra INTEGER"));
    this->db().executar(QStringLiteral("INSERT INTO configuracoes (multa, extra) VALUES (1, 9), (1, 9)"));
    db::Table t(this->db(), configuracoes());
    t.open();
    EXPECT_EQ(t.fieldCount(), 3);
    EXPECT_EQ(t.findField(QStringLiteral("nivo_rid")), nullptr);
    EXPECT_EQ(t.findField(QStringLiteral("extra")), nullptr);
    t.next();
    t.edit();
    t.campo(QStringLiteral("Multa")).setAsFloat(2);
    ASSERT_TRUE(t.post());
    t.first();
    t.remove();
    t.append();
    t.campo(QStringLiteral("Multa")).setAsFloat(3);
    ASSERT_TRUE(t.post());
    EXPECT_EQ(this->codigos(QStringLiteral("SELECT multa FROM configuracoes ORDER BY multa")), (QList<int>{2, 3}));
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT extra FROM configuracoes WHERE multa = 2")).toInt(), 9);
    EXPECT_FALSE(this->db().valor(QStringLiteral("SELECT extra FROM configuracoes WHERE multa = 3")).isValid());

    // A declared column the table lacks is a clear error on open.
    auto def = configuracoes();
    def.campos << campo(QStringLiteral("Inexistente"), db::TipoCampo::Integer);
    db::Table faltando(this->db(), def);
    try {
        faltando.open();
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::CampoInexistente);
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Inexistente")));
    }
    EXPECT_FALSE(faltando.active());
}

TYPED_TEST(CursorTeste, BofEofEAtualizar)
{
    criar(this->db(), corretores());
    db::Table t(this->db(), corretores());
    t.open();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.currentRow(), -1);
    EXPECT_FALSE(t.next());

    auto outra = this->banco->outraConexao();
    outra->executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES ('Ana'), ('Bia')"));
    t.refresh(); // writes of another station show after a refresh
    EXPECT_FALSE(t.isEmpty());
    EXPECT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    EXPECT_TRUE(t.next());
    EXPECT_FALSE(t.next());
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).asString(), QStringLiteral("Bia"));
    t.last();
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.prior());
    EXPECT_FALSE(t.prior());
    EXPECT_TRUE(t.bof());
    // The current row deleted elsewhere: refresh moves to the next one.
    outra->executar(QStringLiteral("DELETE FROM corretores WHERE corretor = 'Ana'"));
    t.refresh();
    EXPECT_EQ(t.campo(QStringLiteral("Corretor")).asString(), QStringLiteral("Bia"));
    // Editing a row deleted elsewhere is refused with a message.
    outra->executar(QStringLiteral("DELETE FROM corretores"));
    try {
        t.edit();
        FAIL();
    } catch (const db::Erro& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::RegistroSumiu);
    }
    t.close();
    EXPECT_THROW(t.next(), db::Erro);
}

} // namespace

// The named columns of every row, in the table's order and filter, in one
// statement that reads only those columns: the same values a grid gets through
// valueAt, the cursor where it was, the row being edited with its edits.
TYPED_TEST(CursorTeste, LerColunasDaOrdemEDoFiltroEmUmComando)
{
    this->povoarClientes();
    db::Table t(this->db(), clientes());
    t.setIndexName(QStringLiteral("IdxNome"));
    t.open();
    const int codigo = t.campo(QStringLiteral("Codigo")).indice(), nome = t.campo(QStringLiteral("Nome")).indice();
    for (const QString& filtro : {QString(), QStringLiteral("Codigo > 500")}) {
        SCOPED_TRACE(filtro.toStdString());
        t.setFilter(filtro);
        t.setFiltered(!filtro.isEmpty());
        ASSERT_TRUE(t.moveTo(3));
        QStringList comandos;
        this->db().setRastreio([&comandos](const QString& sql) { comandos << sql; });
        const QList<QVariantList> colunas = t.lerColunas({nome, codigo});
        this->db().setRastreio(nullptr);
        ASSERT_EQ(comandos.size(), 1);
        EXPECT_FALSE(comandos.front().contains(QLatin1String("endereco"))) << comandos.front().toStdString();
        ASSERT_EQ(colunas.size(), 2);
        const qint64 n = t.recordCount();
        EXPECT_EQ(n, filtro.isEmpty() ? 450 : this->db().valor(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE "
                                                                              "codigo > 500")).toLongLong());
        ASSERT_EQ(colunas.at(0).size(), n);
        ASSERT_EQ(colunas.at(1).size(), n);
        for (qint64 r = 0; r < n; ++r) {
            EXPECT_EQ(colunas.at(0).at(r), t.valueAt(r, nome)) << r;
            EXPECT_EQ(colunas.at(1).at(r), t.valueAt(r, codigo)) << r;
        }
        EXPECT_EQ(t.currentRow(), 3);
    }
    // The row being edited shows its edits; the others as stored.
    ASSERT_TRUE(t.edit());
    const double editado = t.campo(QStringLiteral("Codigo")).asFloat();
    t.campo(QStringLiteral("Nome")).setAsString(QStringLiteral("Nome em edição"));
    const QList<QVariantList> colunas = t.lerColunas({codigo, nome});
    const qsizetype i = colunas.at(0).indexOf(QVariant(editado));
    ASSERT_GE(i, 0);
    EXPECT_EQ(colunas.at(1).at(i), QVariant(QStringLiteral("Nome em edição")));
    EXPECT_EQ(colunas.at(1).count(QVariant(QStringLiteral("Nome em edição"))), 1);
    t.cancel();
    EXPECT_THROW(t.lerColunas({99}), db::Erro);
}
