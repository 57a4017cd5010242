// Export and import of the agency's tables on both backends: the export file
// byte for byte against one written by hand, its name and protection; the
// import of that file into a fresh database, again in "Pulo" (nothing new)
// and in "Copio"; files refused whole; the rights of the user.
#include "modelo/dm.h"
#include "core/exportacao.h"
#include "core/importacao.h"
#include "modelo/sessao.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/text/currency.h"
#include "platform/text/win1252.h"
#include "tests/support/disco_cheio.h"
#include "tests/support/dm_teste.h"
#include "tests/support/roteiro.h"
#include "tests/support/util.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <sys/stat.h>

using namespace dmteste;
using namespace exptest;

namespace {

const QDate Hoje(2024, 3, 5);

template <typename B>
class Exportacao : public DmTeste<B> {
public:
    void SetUp() override
    {
        DmTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        this->dm = this->criarDm();
        ASSERT_TRUE(this->dm->conectado()) << this->dm->erroConexao().toStdString();
        this->dm->definirRelogio([] { return QDateTime(Hoje, QTime(9, 15)); });
        sessao::entrar({1, QStringLiteral("gerente"), 10, false});
    }
    void TearDown() override
    {
        sessao::limpar();
        DmTeste<B>::TearDown();
    }
    db::Database& banco() { return this->dm->banco(); }

    importacao::Resultado importar(const QByteArray& arquivo, importacao::Modo modo = importacao::Modo::Pulo,
                                   int nivel = 10)
    {
        importacao::Opcoes o;
        o.modo = modo;
        o.nivelUsuario = nivel;
        return importacao::importar(banco(), arquivo, o);
    }
    QVariant valor(const QString& sql, const QVariantList& v = {}) { return banco().valor(sql, v); }

    QTemporaryDir pasta;
};
TYPED_TEST_SUITE(Exportacao, Backends, NomesBackends);

TYPED_TEST(Exportacao, ArquivoIgualAoEscritoAMaoComNomeDoDiaSoDoDono)
{
    gravarFixture(this->banco());
    // Whatever the station's umask (here none at all), only the owner reads it.
    const mode_t umaskAnterior = ::umask(0);
    const exportacao::Resultado r = exportacao::exportar(this->banco(), this->pasta.path(), Hoje, tabelasFixture());
    ::umask(umaskAnterior);
    ASSERT_TRUE(r.ok()) << r.erroArquivo.toStdString() << r.falhas.join(',').toStdString();
    EXPECT_FALSE(r.caracteresTrocados);
    EXPECT_EQ(r.arquivo, this->pasta.filePath(QStringLiteral("exportação 05.03.2024.cli")));
    const QByteArray escrito = nivotest::lerArquivo(r.arquivo);
    const QByteArray esperado = arquivoEsperado();
    ASSERT_FALSE(esperado.isEmpty());
    // Line by line first, for a readable failure; then every byte.
    const QList<QByteArray> a = escrito.split('\n'), b = esperado.split('\n');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        EXPECT_EQ(win1252::decodificar(a[i]).toStdString(), win1252::decodificar(b[i]).toStdString())
            << "linha " << i + 1;
    EXPECT_EQ(escrito, esperado);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(r.arquivo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // A second export of the day replaces the file; no table chosen: empty.
    const exportacao::Resultado vazio = exportacao::exportar(this->banco(), this->pasta.path(), Hoje, {});
    EXPECT_TRUE(vazio.ok());
    EXPECT_EQ(vazio.arquivo, r.arquivo);
    EXPECT_TRUE(nivotest::lerArquivo(r.arquivo).isEmpty());
    EXPECT_EQ(QDir(this->pasta.path()).entryList(QDir::Files).size(), 1); // no scratch file left
}

TYPED_TEST(Exportacao, ImportaNumBancoVazioEDepoisNadaDeNovoNoModoPulo)
{
    const QByteArray arquivo = arquivoEsperado();
    const importacao::Resultado r = this->importar(arquivo);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.contagem.incluidos, 10);
    EXPECT_EQ(r.contagem.atualizados, 0);
    EXPECT_EQ(r.contagem.pulados, 0);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Importei os dados: 10 registros incluídos, 0 atualizados, 0 já existentes (pulados)."));
    const QList<std::pair<QString, int>> contagens{{"clientes", 1}, {"caixa", 2},  {"alugueis", 1},  {"c_debitos", 1},
                                                   {"comissao", 1}, {"visita", 2}, {"corretores", 2}};
    for (const auto& [t, n] : contagens)
        EXPECT_EQ(contar(this->banco(), t), n) << t.toStdString();

    // The values, each through its column's type.
    EXPECT_EQ(this->valor(QStringLiteral("SELECT nome FROM clientes WHERE codigo = 7")).toString(),
              QStringLiteral("D'Ávila Souza"));
    db::Query q(this->banco(), QStringLiteral("SELECT * FROM caixa ORDER BY codigo"));
    q.setTipos(this->dm->TblCaixa->definicao());
    q.openAll();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.campo(QStringLiteral("Valor")).asCurrency(), Currency::fromCentavos(123450));
    EXPECT_EQ(q.campo(QStringLiteral("Data")).asDate(), QDate(2024, 3, 5));
    EXPECT_EQ(q.campo(QStringLiteral("Descreve")).asString(), QStringLiteral("Pago em 'dinheiro'"));
    EXPECT_TRUE(q.campo(QStringLiteral("Entrada")).asBoolean());
    q.next();
    EXPECT_TRUE(q.campo(QStringLiteral("Data")).isNull());
    EXPECT_TRUE(q.campo(QStringLiteral("Valor")).asCurrency().isZero());
    db::Query v(this->banco(), QStringLiteral("SELECT * FROM visita WHERE imovel = 10"));
    v.setTipos(this->dm->TblVisita->definicao());
    v.open();
    EXPECT_EQ(v.campo(QStringLiteral("Hora")).asTime(), QTime(14, 30));
    EXPECT_EQ(v.campo(QStringLiteral("Retrospecto")).asString(), QStringLiteral("Gostou da sala.\r\nVolta amanhã."));
    EXPECT_DOUBLE_EQ(this->valor(QStringLiteral("SELECT im_oferecido FROM clientes")).toDouble(), 1.5);

    // Codes given by this database, and the links pointing at them.
    const int cdebito = this->valor(QStringLiteral("SELECT codigo FROM c_debitos")).toInt();
    EXPECT_NE(cdebito, 4);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT cod_cdebito FROM alugueis")).toInt(), cdebito);
    const int joao =
        this->valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = ?"), {QStringLiteral("João D'Arc")})
            .toInt();
    EXPECT_NE(joao, 8);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT corretor FROM clientes WHERE codigo = 7")).toInt(), joao);

    // The same file again: every row is there already.
    const importacao::Resultado de_novo = this->importar(arquivo);
    ASSERT_TRUE(de_novo.ok) << de_novo.mensagem.toStdString();
    EXPECT_EQ(de_novo.contagem.incluidos, 0);
    EXPECT_EQ(de_novo.contagem.atualizados, 0);
    EXPECT_EQ(de_novo.contagem.pulados, 10);
    for (const auto& [t, n] : contagens)
        EXPECT_EQ(contar(this->banco(), t), n) << t.toStdString();

    // "Copio" inserts the rows numbered here again; the client keeps its code.
    const importacao::Resultado copia = this->importar(arquivo, importacao::Modo::Copio);
    ASSERT_TRUE(copia.ok) << copia.mensagem.toStdString();
    EXPECT_EQ(copia.contagem.incluidos, 9);
    // The client now points at the new copy of its broker.
    EXPECT_EQ(copia.contagem.atualizados, 1);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("clientes")), 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT corretor FROM clientes WHERE codigo = 7")).toInt(),
              this->valor(QStringLiteral("SELECT MAX(codigo) FROM corretores WHERE corretor = ?"),
                          {QStringLiteral("João D'Arc")})
                  .toInt());
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 4);
    // Each new rent points at its own new agency-share row.
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(DISTINCT cod_cdebito) FROM alugueis")).toInt(), 2);
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT COUNT(*) FROM alugueis a JOIN c_debitos c ON c.codigo = a.cod_cdebito"))
            .toInt(),
        2);
}

TYPED_TEST(Exportacao, OCodigoDoClienteDecideEOUpdateSoMexeNoProprioRegistro)
{
    gravarFixture(this->banco());
    // Another client with the same first column, and a second commission of
    // the same property: the file's rows must not touch them.
    this->banco().executar(QStringLiteral("INSERT INTO clientes (cpf_cnpj, nome, codigo) VALUES (?, ?, ?)"),
                           {QStringLiteral("123.456.789-00"), QStringLiteral("Outro"), 20.0});
    this->banco().executar(QStringLiteral("UPDATE clientes SET nome = ? WHERE codigo = 7"),
                           {QStringLiteral("Nome antigo")});
    this->banco().executar(QStringLiteral("INSERT INTO comissao (imovel, corretor) VALUES (?, ?)"),
                           {10.0, QStringLiteral("Bia")});
    const QByteArray arquivo = win1252::codificar(QStringLiteral(
        "INSERT INTO clientes (Codigo,Nome,CPF_CNPJ) VALUES (7,'Novo Nome','123.456.789-00');\r\n"
        "UPDATE clientes SET Codigo=7,Nome = 'Novo Nome',CPF_CNPJ = '123.456.789-00' WHERE CPF_CNPJ = "
        "123.456.789-00;\r\n"
        "INSERT INTO comissao (Imovel,Valor,Finalizado,Data,Corretor) VALUES (10,75,True,null,'Carla');\r\n"
        "UPDATE comissao SET Imovel=10,Valor = 75,Finalizado=True,Data = Null,Corretor = 'Carla' WHERE Imovel = "
        "10;\r\n"));
    const importacao::Resultado r = this->importar(arquivo);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.contagem.incluidos, 1);
    EXPECT_EQ(r.contagem.atualizados, 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT nome FROM clientes WHERE codigo = 7")).toString(),
              QStringLiteral("Novo Nome"));
    EXPECT_EQ(this->valor(QStringLiteral("SELECT nome FROM clientes WHERE codigo = 20")).toString(),
              QStringLiteral("Outro"));
    EXPECT_EQ(contar(this->banco(), QStringLiteral("comissao")), 3);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM comissao WHERE corretor IN ('Ana', 'Bia')")).toInt(), 2);
}

TYPED_TEST(Exportacao, ArquivoRecusadoInteiroComALinha)
{
    struct Caso {
        const char* nome;
        QString texto;
        int linha;
        QString motivo;
    };
    const QString boa = QStringLiteral("INSERT INTO fornecedores (Fornecedor) VALUES ('Luz e Força');\r\n"
                                       "UPDATE fornecedores SET Fornecedor = 'Luz e Força' WHERE Codigo = 1;\r\n");
    const QList<Caso> casos{
        {"comando estranho", boa + QStringLiteral("\r\nDELETE FROM clientes;\r\n"), 4, QStringLiteral("DELETE")},
        {"linha quebrada", boa + QStringLiteral("INSERT INTO caixa (Descricao,Valor) VALUES ('x',12\r\n"), 3,
         QStringLiteral("não termina")},
        {"outra tabela", boa + QStringLiteral("INSERT INTO cfgemail (Smtp) VALUES ('smtp.exemplo.com');\r\n"), 3,
         QStringLiteral("cfgemail")},
        {"coluna desconhecida", boa + QStringLiteral("INSERT INTO caixa (Descricao,Senha) VALUES ('x','y');\r\n"), 3,
         QStringLiteral("Senha")},
        {"data impossível", boa + QStringLiteral("INSERT INTO caixa (Descricao,Data) VALUES ('x','31.02.2024');\r\n"),
         3, QStringLiteral("Data")},
        {"texto longo",
         boa + QStringLiteral("INSERT INTO fornecedores (Fornecedor) VALUES ('%1');\r\n").arg(QString(51, u'x')), 3,
         QStringLiteral("Fornecedor")},
        {"código numerado pelo banco", boa + QStringLiteral("INSERT INTO caixa (Codigo,Descricao) VALUES (1,'x');\r\n"),
         3, QStringLiteral("Codigo")},
        // A code the program could never store, nor give a next one after.
        {"código gigante",
         boa + QStringLiteral("INSERT INTO clientes (Codigo,Nome) VALUES (99999999999999999999999999,'x');\r\n"), 3,
         QStringLiteral("Codigo")},
        {"referência com fração",
         boa + QStringLiteral("INSERT INTO imoveis (Codigo,Proprietario) VALUES (5,1.5);\r\n"), 3,
         QStringLiteral("Proprietario")},
        {"número sem medida", boa + QStringLiteral("INSERT INTO lotes_ (Loteamento,Area) VALUES (1,1e300);\r\n"), 3,
         QStringLiteral("Area")},
        {"aspas sem fecho", boa + QStringLiteral("\r\nINSERT INTO caixa (Descricao) VALUES ('x);\r\n"), 4,
         QStringLiteral("aspas")},
        {"update solto", boa + QStringLiteral("UPDATE caixa SET Descricao = 'x' WHERE Codigo = 1;\r\n"), 3,
         QStringLiteral("UPDATE sem o INSERT")},
        // Control characters inside a quoted value, at the line that holds them.
        {"NUL no nome", boa + QStringLiteral("INSERT INTO fornecedores (Fornecedor) VALUES ('Jo%1o');\r\n").arg(QChar(0)),
         3, QStringLiteral("caractere de controle (código 0)")},
        {"ESC no memo, segunda linha",
         boa + QStringLiteral("INSERT INTO caixa (Descricao,Descreve) VALUES ('x','linha um\r\nlinha %1dois');\r\n")
                   .arg(QChar(0x1b)),
         4, QStringLiteral("caractere de controle (código 27)")},
        {"DEL", boa + QStringLiteral("INSERT INTO caixa (Descricao) VALUES ('a%1b');\r\n").arg(QChar(0x7f)), 3,
         QStringLiteral("caractere de controle (código 127)")},
        {"controle no UPDATE",
         boa + QStringLiteral("INSERT INTO caixa (Descricao) VALUES ('x');\r\n"
                              "UPDATE caixa SET Descricao = 'x%1' WHERE Codigo = 1;\r\n")
                   .arg(QChar(0x01)),
         4, QStringLiteral("caractere de controle (código 1)")},
    };
    for (const Caso& c : casos) {
        const importacao::Resultado r = this->importar(win1252::codificar(c.texto));
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_EQ(r.linhaErro, c.linha) << c.nome << ": " << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Nada foi importado. Linha %1 do arquivo: ").arg(c.linha)))
            << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.contains(c.motivo)) << c.nome << ": " << r.mensagem.toStdString();
        EXPECT_EQ(contar(this->banco(), QStringLiteral("fornecedores")), 0) << c.nome;
        EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 0) << c.nome;
    }
    // A value is a value, never SQL.
    const QString malicioso = QStringLiteral("x'); DELETE FROM clientes; --");
    gravarFixture(this->banco());
    QString texto = QStringLiteral("INSERT INTO fornecedores (Fornecedor) VALUES ('%1');\r\n")
                        .arg(QString(malicioso).replace(QLatin1Char('\''), QStringLiteral("''")));
    const importacao::Resultado r = this->importar(win1252::codificar(texto));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(this->valor(QStringLiteral("SELECT fornecedor FROM fornecedores")).toString(), malicioso);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("clientes")), 1);
}

// A file an editor saved again as UTF-8, starting with the byte-order mark:
// read as UTF-8, the mark left out, accents whole; one whose rest is not
// UTF-8 is refused at line 1 naming the mark, and the clerk's file saved
// again imports.
TYPED_TEST(Exportacao, ArquivoComMarcaUtf8)
{
    const QString texto = QStringLiteral("INSERT INTO fornecedores (Fornecedor) VALUES ('Luz e Força');\r\n"
                                         "UPDATE fornecedores SET Fornecedor = 'Luz e Força' WHERE Codigo = 1;\r\n");
    const QByteArray marca("\xEF\xBB\xBF");
    const importacao::Resultado errado = this->importar(marca + win1252::codificar(texto));
    EXPECT_FALSE(errado.ok);
    EXPECT_EQ(errado.linhaErro, 1);
    EXPECT_TRUE(errado.mensagem.startsWith(QStringLiteral("Nada foi importado. Linha 1 do arquivo: o arquivo começa "
                                                          "com a marca de texto UTF-8 (BOM")))
        << errado.mensagem.toStdString();
    EXPECT_EQ(contar(this->banco(), QStringLiteral("fornecedores")), 0);

    const importacao::Resultado r = this->importar(marca + texto.toUtf8());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.contagem.incluidos, 1);
    EXPECT_EQ(this->valor(QStringLiteral("SELECT fornecedor FROM fornecedores")).toString(),
              QStringLiteral("Luz e Força"));
}

// The database refusing a row half-way: the rows written before it go too.
TYPED_TEST(Exportacao, RecusaDoBancoNoMeioDesfazTudo)
{
    if (this->pg()) {
        this->banco().executar(QStringLiteral(
            "CREATE FUNCTION recusa_caixa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.descricao = 'Recusada' THEN RAISE EXCEPTION 'linha recusada'; END IF; RETURN NEW; END $$"));
        this->banco().executar(QStringLiteral(
            "CREATE TRIGGER recusa BEFORE INSERT ON caixa FOR EACH ROW EXECUTE FUNCTION recusa_caixa()"));
    } else {
        this->banco().executar(
            QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON caixa WHEN NEW.descricao = 'Recusada' "
                           "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END"));
    }
    const QByteArray arquivo =
        win1252::codificar(QStringLiteral("INSERT INTO fornecedores (Fornecedor) VALUES ('Luz e Força');\r\n"
                                          "UPDATE fornecedores SET Fornecedor = 'Luz e Força' WHERE Codigo = 1;\r\n"
                                          "INSERT INTO caixa (Descricao,Valor) VALUES ('Aceita',10);\r\n"
                                          "UPDATE caixa SET Descricao = 'Aceita',Valor = 10 WHERE Codigo = 1;\r\n"
                                          "INSERT INTO caixa (Descricao,Valor) VALUES ('Recusada',20);\r\n"
                                          "UPDATE caixa SET Descricao = 'Recusada',Valor = 20 WHERE Codigo = 2;\r\n"));
    const importacao::Resultado r = this->importar(arquivo);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.linhaErro, 5);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Nada foi importado. Linha 5 do arquivo: ")))
        << r.mensagem.toStdString();
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 0);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("fornecedores")), 0);
    // The database goes on working after the refusal.
    this->banco().executar(QStringLiteral("INSERT INTO fornecedores (fornecedor) VALUES (?)"),
                           {QStringLiteral("Depois")});
    EXPECT_EQ(contar(this->banco(), QStringLiteral("fornecedores")), 1);
}

// A table that cannot be read is left out; the others are still written.
TYPED_TEST(Exportacao, TabelaIlegivelFicaDeForaEAsOutrasSaem)
{
    gravarFixture(this->banco());
    this->banco().executar(QStringLiteral("DROP TABLE recibo"));
    const exportacao::Resultado r = exportacao::exportar(this->banco(), this->pasta.path(), Hoje,
                                                         {QStringLiteral("recibo"), QStringLiteral("corretores")});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.erroArquivo.isEmpty());
    EXPECT_EQ(r.falhas, QStringList{QStringLiteral("recibo")});
    const QList<QByteArray> linhas = nivotest::lerArquivo(r.arquivo).split('\n');
    ASSERT_EQ(linhas.size(), 5); // four lines ended by CR LF
    EXPECT_TRUE(linhas[0].startsWith("INSERT INTO corretores (Corretor,"));
    EXPECT_TRUE(linhas[3].startsWith("UPDATE corretores SET Corretor = 'Jo"));
    EXPECT_TRUE(linhas[4].isEmpty());

    // A folder that is not there: nothing written, the reason told.
    const exportacao::Resultado semPasta = exportacao::exportar(
        this->banco(), this->pasta.filePath(QStringLiteral("nao-existe")), Hoje, {QStringLiteral("corretores")});
    EXPECT_FALSE(semPasta.ok());
    EXPECT_FALSE(semPasta.erroArquivo.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(semPasta.arquivo));
}

// A disk that fills at any point of the export: the file is whole (the same
// bytes as with room), or refused with a Portuguese reason and nothing left
// behind; private either way.
TYPED_TEST(Exportacao, DiscoCheioArquivoInteiroOuRecusado)
{
    gravarFixture(this->banco());
    const QStringList tabelas{QStringLiteral("clientes"), QStringLiteral("corretores"), QStringLiteral("recibo")};
    const exportacao::Resultado livre = exportacao::exportar(this->banco(), this->pasta.path(), Hoje, tabelas);
    ASSERT_TRUE(livre.ok());
    const QByteArray inteiro = nivotest::lerArquivo(livre.arquivo);
    ASSERT_FALSE(inteiro.isEmpty());
    QFile::remove(livre.arquivo);
    for (const rlim_t limite : nivotest::limitesEmVolta(static_cast<rlim_t>(inteiro.size()))) {
        SCOPED_TRACE(limite);
        exportacao::Resultado r;
        {
            const nivotest::LimiteDeTamanho disco(limite);
            r = exportacao::exportar(this->banco(), this->pasta.path(), Hoje, tabelas);
        }
        if (r.erroArquivo.isEmpty()) {
            EXPECT_EQ(nivotest::lerArquivo(r.arquivo), inteiro);
            EXPECT_EQ(QFileInfo(r.arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
            QFile::remove(r.arquivo);
        } else {
            EXPECT_LT(limite, static_cast<rlim_t>(inteiro.size()));
            // The reason in Portuguese, not the system's English text.
            EXPECT_FALSE(r.erroArquivo.contains(QStringLiteral("File too large"))) << r.erroArquivo.toStdString();
            EXPECT_TRUE(r.erroArquivo.contains(QStringLiteral("gravação"))) << r.erroArquivo.toStdString();
            EXPECT_TRUE(QDir(this->pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
}

// The first column's text goes unquoted after WHERE, up to the ";" ending the
// line: a row whose text could end the statement there and start another is
// not written; its table is refused, naming the row, and the others go.
TYPED_TEST(Exportacao, PrimeiraColunaComPontoEVirgulaOuQuebraRecusaATabela)
{
    gravarFixture(this->banco());
    for (const QString& ruim : {QStringLiteral("1;\r\nDELETE"), QStringLiteral("45;"), QStringLiteral("linha\numa")}) {
        SCOPED_TRACE(ruim.toStdString());
        this->banco().executar(QStringLiteral("DELETE FROM clientes WHERE nome = 'Intruso'"));
        this->banco().executar(QStringLiteral("INSERT INTO clientes (cpf_cnpj, nome) VALUES (?, ?)"),
                               {ruim, QStringLiteral("Intruso")});
        const exportacao::Resultado r = exportacao::exportar(
            this->banco(), this->pasta.path(), Hoje, {QStringLiteral("clientes"), QStringLiteral("corretores")});
        EXPECT_EQ(r.falhas, QStringList{QStringLiteral("clientes")});
        ASSERT_EQ(r.motivos.size(), 1);
        EXPECT_TRUE(r.motivos[0].startsWith(
            QStringLiteral("A tabela clientes não foi exportada: o registro cujo CPF_CNPJ é \"")))
            << r.motivos[0].toStdString();
        const QByteArray escrito = nivotest::lerArquivo(r.arquivo);
        EXPECT_FALSE(escrito.contains("Intruso"));
        EXPECT_FALSE(escrito.contains("DELETE"));
        EXPECT_TRUE(escrito.startsWith("INSERT INTO corretores ("));
    }
}

TYPED_TEST(Exportacao, UsuariosENiveisSoParaONivel10EOSomenteLeituraNaoImporta)
{
    const qint64 niveis = contar(this->banco(), QStringLiteral("nivel"));
    const QByteArray arquivo = win1252::codificar(
        QStringLiteral("INSERT INTO nivel (Modulo,Nivel) VALUES ('Relatório especial',7);\r\n"
                       "UPDATE nivel SET Modulo = 'Relatório especial',Nivel=7 WHERE Codigo = 40;\r\n"
                       "INSERT INTO security (Senha,Nivel,Leitura,Usuario,Impressao,Exclusivo) VALUES "
                       "('$argon2id$hash',10,False,'chefe',False,False);\r\n"
                       "UPDATE security SET Senha = '$argon2id$hash',Nivel=10,Leitura=False,Usuario = "
                       "'chefe',Impressao=False,Exclusivo=False WHERE Codigo = 1;\r\n"));
    const importacao::Resultado nivel5 = this->importar(arquivo, importacao::Modo::Pulo, 5);
    EXPECT_FALSE(nivel5.ok);
    EXPECT_EQ(nivel5.linhaErro, 1);
    EXPECT_TRUE(nivel5.mensagem.contains(QStringLiteral("nível 10"))) << nivel5.mensagem.toStdString();
    EXPECT_EQ(contar(this->banco(), QStringLiteral("security")), 0);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("nivel")), niveis);

    importacao::Opcoes leitura;
    leitura.nivelUsuario = 10;
    leitura.somenteLeitura = true;
    const importacao::Resultado somenteLeitura = importacao::importar(this->banco(), arquivo, leitura);
    EXPECT_FALSE(somenteLeitura.ok);
    EXPECT_EQ(somenteLeitura.mensagem, QStringLiteral("Usuário somente leitura: a importação não é permitida."));

    const importacao::Resultado nivel10 = this->importar(arquivo, importacao::Modo::Pulo, 10);
    ASSERT_TRUE(nivel10.ok) << nivel10.mensagem.toStdString();
    EXPECT_EQ(this->valor(QStringLiteral("SELECT senha FROM security WHERE usuario = 'chefe'")).toString(),
              QStringLiteral("$argon2id$hash"));
    EXPECT_EQ(contar(this->banco(), QStringLiteral("nivel")), niveis + 1);
}

// Through the form: the read-only user exports but cannot import; an import
// writes one action-log row.
// A file whose third line holds a NUL inside a supplier's name, imported by
// the clerk through the form: refused with its line, nothing imported.
TYPED_TEST(Exportacao, ArquivoComNulRecusadoPeloFormulario)
{
    this->dm->abrirTabelas();
    sessao::entrar({1, QStringLiteral("gerente"), 10, false});
    this->dm->Leitura();
    const QString arquivo = this->pasta.filePath(QStringLiteral("com nul.cli"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray conteudo("INSERT INTO fornecedores (Fornecedor) VALUES ('Luz');\r\n"
                            "UPDATE fornecedores SET Fornecedor = 'Luz' WHERE Codigo = 1;\r\n"
                            "INSERT INTO fornecedores (Fornecedor) VALUES ('Jo");
        conteudo.append('\0');
        conteudo.append("o');\r\n");
        ASSERT_EQ(f.write(conteudo), conteudo.size());
    }
    nivotest::Roteiro roteiro;
    TFrmImportacao f;
    f.show();
    roteiro.arquivo(arquivo);
    f.importar();
    ASSERT_EQ(roteiro.mensagens().size(), 1);
    EXPECT_TRUE(roteiro.mensagens().first().startsWith(QStringLiteral("Nada foi importado. Linha 3 do arquivo: ")))
        << roteiro.mensagens().first().toStdString();
    EXPECT_TRUE(roteiro.mensagens().first().contains(QStringLiteral("caractere de controle")));
    EXPECT_EQ(contar(this->banco(), QStringLiteral("fornecedores")), 0);
}

// A file saved again by an editor comes as UTF-8 without the mark (what most
// editors write), as the older Windows-1252, or as neither (a file saved
// partly in each, a byte no code page has, UTF-16): the first two are read as
// typed, the last refused with its line, nothing stored; then the clerk's
// file saved again imports.
TYPED_TEST(Exportacao, ArquivoUtf8SemMarcaAnsiOuNenhumPeloFormulario)
{
    this->dm->abrirTabelas();
    sessao::entrar({1, QStringLiteral("gerente"), 10, false});
    this->dm->Leitura();
    auto arquivo = [&](const QString& nome, const QByteArray& conteudo) {
        const QString caminho = this->pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(conteudo), conteudo.size());
        return caminho;
    };
    auto comandos = [](const QString& nome, int codigo) {
        return QStringLiteral("INSERT INTO fornecedores (Fornecedor) VALUES ('%1');\r\n"
                              "UPDATE fornecedores SET Fornecedor = '%1' WHERE Codigo = %2;\r\n")
            .arg(nome)
            .arg(codigo);
    };
    const QString luz = QStringLiteral("Luz e Força Ação São João");
    const QString agua = QStringLiteral("Água “Conceição” – Nº 5");
    nivotest::Roteiro roteiro;
    TFrmImportacao f;
    f.show();

    struct Recusa {
        const char* nome;
        QByteArray conteudo;
        int linha;
        const char* trecho;
    };
    const Recusa recusas[] = {
        {"metade UTF-8, metade ANSI", comandos(luz, 1).toUtf8() + win1252::codificar(comandos(agua, 2)), 3,
         "mistura duas codificações"},
        {"byte sem caractere", comandos(luz, 1).toUtf8() + QByteArray("INSERT INTO fornecedores (Fornecedor) VALUES "
                                                                      "('G\x81s');\r\n"),
         3, "byte 81"},
        {"UTF-16", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(comandos(luz, 1).utf16()),
                                                      comandos(luz, 1).size() * 2),
         1, "UTF-16"},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.nome);
        roteiro.limparRegistro();
        roteiro.arquivo(arquivo(QStringLiteral("recusado.cli"), r.conteudo));
        f.importar();
        ASSERT_EQ(roteiro.mensagens().size(), 1);
        const QString m = roteiro.mensagens().first();
        EXPECT_TRUE(m.startsWith(QStringLiteral("Nada foi importado. Linha %1 do arquivo: ").arg(r.linha)))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(r.trecho))) << m.toStdString();
        EXPECT_EQ(contar(this->banco(), QStringLiteral("fornecedores")), 0);
    }

    struct Aceito {
        const char* nome;
        QByteArray conteudo;
        QString fornecedor;
    };
    const Aceito aceitos[] = {
        {"UTF-8 sem a marca", comandos(luz, 1).toUtf8(), luz},
        {"ANSI (Windows-1252)", win1252::codificar(comandos(agua, 2)), agua},
    };
    for (const Aceito& a : aceitos) {
        SCOPED_TRACE(a.nome);
        roteiro.limparRegistro();
        roteiro.arquivo(arquivo(QStringLiteral("aceito.cli"), a.conteudo));
        f.importar();
        EXPECT_EQ(roteiro.mensagens(),
                  QStringList{QStringLiteral(
                      "Importei os dados: 1 registro incluído, 0 atualizados, 0 já existentes (pulados).")});
        EXPECT_EQ(this->valor(QStringLiteral("SELECT COUNT(*) FROM fornecedores WHERE fornecedor = ?"), {a.fornecedor})
                      .toInt(),
                  1);
    }
    EXPECT_EQ(contar(this->banco(), QStringLiteral("fornecedores")), 2);
}

TYPED_TEST(Exportacao, PeloFormularioComMensagensELog)
{
    gravarFixture(this->banco());
    this->dm->abrirTabelas();
    nivotest::Roteiro roteiro;
    sessao::entrar({2, QStringLiteral("consulta"), 5, true});
    this->dm->Leitura();
    {
        TFrmImportacao f;
        f.show();
        EXPECT_FALSE(f.botaoImportar()->isEnabled());
        f.definirPasta(this->pasta.path());
        f.selecionarTabelas({QStringLiteral("Clientes"), QStringLiteral("Corretores"), QStringLiteral("Aluguéis"),
                             QStringLiteral("Caixa (financeiro)"), QStringLiteral("Comissão Aluguéis"),
                             QStringLiteral("Comissão"), QStringLiteral("Visita aos Imóveis")});
        EXPECT_EQ(f.listaTabelas()->count(), 24);
        EXPECT_EQ(f.listaTabelas()->item(0)->text(), QStringLiteral("Aluguéis"));
        f.exportar();
        EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Exportei com sucesso para ") +
                                                   QDir::toNativeSeparators(this->pasta.path())});
    }
    const QString arquivo = this->pasta.filePath(QStringLiteral("exportação 05.03.2024.cli"));
    EXPECT_EQ(nivotest::lerArquivo(arquivo), arquivoEsperado());

    // A fresh database, a writing user.
    roteiro.limparRegistro();
    this->dm.reset();
    this->amb.reset();
    this->amb = std::make_unique<Ambiente>(this->pg());
    this->dm = this->criarDm();
    this->dm->abrirTabelas();
    sessao::entrar({1, QStringLiteral("gerente"), 10, false});
    this->dm->Leitura();
    const qint64 logs = contar(this->banco(), QStringLiteral("log"));
    {
        TFrmImportacao f;
        f.show();
        EXPECT_TRUE(f.botaoImportar()->isEnabled());
        roteiro.arquivo(arquivo);
        f.importar();
        EXPECT_EQ(roteiro.mensagens(),
                  QStringList{QStringLiteral(
                      "Importei os dados: 10 registros incluídos, 0 atualizados, 0 já existentes (pulados).")});
    }
    EXPECT_EQ(contar(this->banco(), QStringLiteral("log")), logs + 1);
    db::Table& log = *this->dm->TblLog;
    log.refresh();
    log.last();
    EXPECT_EQ(log.campo(QStringLiteral("Tabela")).asString(), QStringLiteral("TFrmImportacao"));
    EXPECT_EQ(log.campo(QStringLiteral("Operacao")).asString(), QStringLiteral("Importação"));
    EXPECT_EQ(log.campo(QStringLiteral("Usuario")).asString(), QStringLiteral("gerente"));
    EXPECT_EQ(log.campo(QStringLiteral("Referencia")).asString(), QStringLiteral("exportação 05.03.2024.cli"));
    EXPECT_EQ(log.campo(QStringLiteral("Campo1")).asString(), QStringLiteral("Pulo"));
    EXPECT_EQ(log.campo(QStringLiteral("Campo2")).asString(), QStringLiteral("10 incluídos, 0 atualizados, 0 pulados"));
    // Cancelling the chooser does nothing.
    roteiro.limparRegistro();
    {
        TFrmImportacao f;
        roteiro.cancelar();
        f.importar();
        EXPECT_TRUE(roteiro.mensagens().isEmpty());
    }
}

} // namespace
