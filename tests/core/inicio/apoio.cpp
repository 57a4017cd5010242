#include "tests/core/inicio/apoio.h"

#include "core/aberturas.h"
#include "core/erros_registro.h"
#include "core/main_modulos.h"
#include "modelo/log_erros.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace inicioteste {

QString pastaLogDoTeste;

void restaurarPastasDoLog()
{
    logerros::definirPastas(pastaLogDoTeste, pastaLogDoTeste);
}

void Base::preparar(bool emPg)
{
    pg = emPg;
    sessao::limpar();
    amb = std::make_unique<dmteste::Ambiente>(pg);
}

void Base::TearDown()
{
    dm.reset();
    amb.reset();
    sessao::limpar();
    erros::definirTratador({});
}

TdmDados& Base::abrirDm()
{
    dm = std::make_unique<TdmDados>(amb->opcoes());
    EXPECT_TRUE(dm->conectado()) << dm->erroConexao().toStdString();
    const QStringList falhas = dm->abrirTabelas();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral(", ")).toStdString();
    return *dm;
}

int Base::criarUsuario(const QString& usuario, const QString& senha, int nivel, bool leitura)
{
    db::Table& t = *dm->TblSeguranca;
    EXPECT_TRUE(t.append());
    t.campo(QStringLiteral("Usuario")).setAsString(usuario);
    t.campo(QStringLiteral("Senha")).setAsString(senha);
    t.campo(QStringLiteral("Nivel")).setAsInteger(nivel);
    t.campo(QStringLiteral("Leitura")).setAsBoolean(leitura);
    t.campo(QStringLiteral("Impressao")).setAsBoolean(false);
    t.campo(QStringLiteral("Exclusivo")).setAsBoolean(false);
    EXPECT_TRUE(t.post());
    return banco().valor(QStringLiteral("SELECT codigo FROM security WHERE usuario = ?"), {usuario}).toInt();
}

QString Base::senhaArmazenada(int codigo)
{
    return banco().valor(QStringLiteral("SELECT senha FROM security WHERE codigo = ?"), {codigo}).toString();
}

void Base::definirNivel(const QString& modulo, int nivel)
{
    removerNivel(modulo);
    banco().executar(QStringLiteral("INSERT INTO nivel (modulo, nivel) VALUES (?, ?)"), {modulo, double(nivel)});
}

void Base::removerNivel(const QString& modulo)
{
    banco().executar(QStringLiteral("DELETE FROM nivel WHERE modulo = ?"), {modulo});
}

int Base::linhasDoLog()
{
    return banco().valor(QStringLiteral("SELECT count(*) FROM log")).toInt();
}

int FormTeste::construidos = 0;
QPointer<FormTeste> FormTeste::ultimo;

FormTeste::FormTeste(QWidget* pai) : QWidget(pai, Qt::Window)
{
    ++construidos;
    ultimo = this;
    setObjectName(QStringLiteral("FrmCaixa"));
}

FormTeste::~FormTeste() = default;

void registrarModulosDeTeste()
{
    registrarModulos();
    aberturas::registrar({QStringLiteral("Caixa"), QStringLiteral("Caixa"), aberturas::Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new FormTeste(pai); }});
}

void retirarModulosDeTeste()
{
    aberturas::retirar(QStringLiteral("Caixa"));
}

} // namespace inicioteste
