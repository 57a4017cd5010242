#include "core/configuracoes_regras.h"

#include "boleto/motor/carteira.h"
#include "boleto/motor/registro_bancos.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "modelo/senha_usuario.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/os/segredos.h"
#include "platform/ui/dialogos.h"

namespace configuracoes {

namespace {

bool editando(const db::Table& t)
{
    return t.state() == db::Estado::Edicao || t.state() == db::Estado::Insercao;
}

} // namespace

// ---- The parameter row -----------------------------------------------------------

bool editarParametros(db::Table& t)
{
    if (!t.active())
        return false;
    if (editando(t))
        return true;
    try {
        if (t.readOnly() || t.banco().somenteLeitura())
            return false;
        t.first();
        return t.edit(); // on an empty table: a new row
    } catch (const db::Erro&) {
        return false;
    }
}

// ---- Cash boxes ----------------------------------------------------------------------

ExclusaoCaixa excluirCaixa(TdmDados& dm)
{
    db::Table& caixas = *dm.TblCaixas;
    if (!caixas.active() || (caixas.state() != db::Estado::Insercao && caixas.isEmpty()))
        return ExclusaoCaixa::Desistiu;
    dialogos().aviso(AvisoExcluirCaixa);
    if (!dialogos().simNao(PerguntaExcluirCaixa, {}, Icone::Aviso))
        return ExclusaoCaixa::Desistiu;
    if (caixas.state() == db::Estado::Insercao) {
        // A box still being created has no entries: dropping it is all.
        caixas.cancel();
        return ExclusaoCaixa::Excluida;
    }
    const int codigo = caixas.campo(campos::Caixas::Codigo).asInteger();
    try {
        db::Transacao transacao(dm.banco());
        // The delete rule refuses box 1 with its own message (silent veto here).
        if (!caixas.remove())
            return ExclusaoCaixa::Recusada;
        db::Query& sql = *dm.SqlGeral;
        sql.setSql(QStringLiteral("DELETE FROM caixa WHERE caixa = ?"));
        sql.addBindValue(codigo);
        sql.execSql();
        transacao.confirmar();
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
        return ExclusaoCaixa::Recusada;
    }
    return ExclusaoCaixa::Excluida;
}

// ---- Condominiums ------------------------------------------------------------------------

bool confirmarExclusaoCondominio(db::Table& condominios)
{
    if (condominios.active() && condominios.state() != db::Estado::Insercao &&
        condominios.campo(campos::Condominios::Nome).asString() == QLatin1String("Nenhum")) {
        dialogos().erro(ErroCondominioDoSistema);
        return false;
    }
    return dialogos().simNao(PerguntaExcluirRegistro);
}

// ---- Boleto accounts ------------------------------------------------------------------------

const QStringList& layoutsBoleto()
{
    static const QStringList lista = {
        QStringLiteral("001 Banco do Brasil"),
        QStringLiteral("021 Banestes"),
        QStringLiteral("033 Santander"),
        QStringLiteral("104 CEF"),
        QStringLiteral("237 Bradesco"),
        QStringLiteral("240 Banrisul"),
        QStringLiteral("341 Itaú"),
        QStringLiteral("353 Santander"),
        QStringLiteral("356 Banco Santander"),
        QStringLiteral("399 HSBC"),
        QStringLiteral("409 Unibanco / Itaú"),
        QStringLiteral("453 Banco Rural"),
        QStringLiteral("748 Banco Sicredi"),
        QStringLiteral("756 Banco Cooperativo do Brasil"),
    };
    return lista;
}

const QStringList& especiesDocumento()
{
    static const QStringList lista = {
        QStringLiteral("Aluguel"),
        QStringLiteral("Apólice Seguro"),
        QStringLiteral("Cheque"),
        QStringLiteral("Contrato"),
        QStringLiteral("Contribuição Confederativa"),
        QStringLiteral("Cosseguros"),
        QStringLiteral("Dívida Ativa Estado"),
        QStringLiteral("Dívida Ativa Município"),
        QStringLiteral("Dívida Ativa União"),
        QStringLiteral("Duplicata Mercantil"),
        QStringLiteral("Duplicata Mercantil Indicação"),
        QStringLiteral("Duplicata Rural"),
        QStringLiteral("Duplicata Serviço"),
        QStringLiteral("Duplicata Serviço Indicação"),
        QStringLiteral("Fatura"),
        QStringLiteral("Letra Câmbio"),
        QStringLiteral("Mensalidade Escolar"),
        QStringLiteral("Nota Crédito Comercial"),
        QStringLiteral("Nota Crédito Exportação"),
        QStringLiteral("Nota Crédito Industrial"),
        QStringLiteral("Nota Crédito Rural"),
        QStringLiteral("Nota Débito"),
        QStringLiteral("Nota Promissória"),
        QStringLiteral("Nota Promissória Rural"),
        QStringLiteral("Nota Seguro"),
        QStringLiteral("Outros"),
        QStringLiteral("Parcela Consórcio"),
        QStringLiteral("Recibo"),
        QStringLiteral("Triplicata Mercantil"),
        QStringLiteral("Triplicata Serviço"),
    };
    return lista;
}

const QStringList& inscricoes()
{
    static const QStringList lista = {QStringLiteral("Pessoa Física"), QStringLiteral("Pessoa Jurídica")};
    return lista;
}

std::optional<QString> bancoDoLayout(const QString& layout)
{
    if (layout.size() < 3)
        return std::nullopt;
    return layout.left(3);
}

bool bancoTemRegras(const QString& bancoNumero)
{
    const QString codigo = CodigoBancoFormatado(bancoNumero.trimmed());
    return codigo != QLatin1String("000") && ProcurarBanco(codigo) != nullptr;
}

QString avisoBancoSemRegras(const QString& bancoNumero)
{
    if (bancoTemRegras(bancoNumero))
        return {};
    const QString codigo = CodigoBancoFormatado(bancoNumero.trimmed());
    if (codigo == QLatin1String("000"))
        return QStringLiteral("O código do banco não foi informado: os boletos desta conta não poderão ser emitidos.");
    return QStringLiteral("O banco %1 não tem regras de boleto neste sistema: os boletos desta conta não poderão "
                          "ser emitidos.")
        .arg(codigo);
}

QString motivoCarteiraRecusada(const QString& bancoNumero, const QString& carteira)
{
    const TLeituraCarteira lida = LerCarteiraDoBanco(bancoNumero, carteira);
    if (lida.lida())
        return {};
    return lida.motivo + QStringLiteral("\n\nA conta não foi salva: corrija o campo \"Carteira\" e salve de novo.");
}

// ---- E-mail account ------------------------------------------------------------------------------

std::optional<QString> senhaEmailParaGravar(const QString& armazenada, const QString& digitada)
{
    // A key may be created only while this account holds no encrypted
    // password: when it does, a missing key means this station lacks the
    // office's key file.
    const auto criar = segredos::ehCifrado(armazenada) ? segredos::CriarChave::Nao : segredos::CriarChave::SeAusente;
    if (!digitada.isEmpty())
        return segredos::cifrar(digitada, criar);
    if (armazenada.isEmpty() || segredos::ehCifrado(armazenada))
        return std::nullopt;
    // A clear value of an older version: encrypted at this save.
    return segredos::cifrar(armazenada, criar);
}

// ---- Users and module levels ------------------------------------------------------------------------

bool administraUsuarios()
{
    return NivelUsuario >= 10;
}

bool podeAlterarSenhaDe(int codigoUsuario)
{
    return administraUsuarios() || (CodigoUsuario != 0 && codigoUsuario == CodigoUsuario);
}

TrocaSenha alterarSenha(db::Table& seguranca, const QString& atual, const QString& nova, const QString& repetida,
                        bool avisarSucesso)
{
    if (!seguranca.active())
        return TrocaSenha::Falhou;
    const bool inserindo = seguranca.state() == db::Estado::Insercao;
    if (!inserindo && seguranca.isEmpty())
        return TrocaSenha::Falhou;
    db::Field& senha = seguranca.campo(campos::Security::Senha);
    if (inserindo ? !administraUsuarios()
                  : !podeAlterarSenhaDe(seguranca.campo(campos::Security::Codigo).asInteger())) {
        dialogos().erro(inserindo ? SomenteNivel10 : SomenteAPropriaSenha);
        return TrocaSenha::SemPermissao;
    }
    if (!ConfereSenha(atual, senha.asString())) {
        dialogos().erro(SenhaAtualNaoConfere);
        return TrocaSenha::AtualNaoConfere;
    }
    if (nova != repetida) {
        dialogos().erro(NovaSenhaNaoConfere);
        return TrocaSenha::NovaNaoConfere;
    }
    if (nova.isEmpty()) {
        dialogos().erro(inserindo ? NovoUsuarioSemSenha : QStringLiteral("Informe a nova senha."));
        return TrocaSenha::NovaNaoConfere;
    }
    const bool comecouEdicao = seguranca.state() == db::Estado::Navegacao;
    QVariant anterior;
    try {
        if (comecouEdicao && !seguranca.edit())
            return TrocaSenha::Falhou;
        anterior = senha.value();
        senha.setAsString(ProtegeSenha(nova));
        if (seguranca.post()) {
            if (avisarSucesso)
                dialogos().informacao(SenhaAlterada);
            return TrocaSenha::Alterada;
        }
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
    }
    // Not stored: the row keeps the password it had.
    try {
        if (comecouEdicao && seguranca.state() == db::Estado::Edicao)
            seguranca.cancel();
        else if (editando(seguranca))
            senha.setValue(anterior);
    } catch (const db::Erro& e) {
        logerros::registrarIgnorado(QStringLiteral("Configurações de usuários: desfazer a senha não gravada"), e);
    }
    return TrocaSenha::Falhou;
}

// ---- The guard of users and levels -------------------------------------------------------------------

namespace {

int g_guardas = 0; // settings forms open

[[noreturn]] void recusar(const QString& mensagem)
{
    dialogos().erro(mensagem);
    db::abortar();
}

// Whether a post of a user row changes anything but the password.
bool mudaAlemDaSenha(db::Table& t)
{
    if (t.state() == db::Estado::Insercao)
        return true;
    for (int i = 0; i < t.fieldCount(); ++i) {
        db::Field& f = t.field(i);
        if (f.nome().compare(QString::fromUtf8(campos::Security::Senha), Qt::CaseInsensitive) == 0 ||
            f.somenteLeitura())
            continue;
        if (f.value() != f.oldValue())
            return true;
    }
    return false;
}

struct Guarda {
    enum class Tipo { GravarUsuario, GravarNivel, Alterar };
    Tipo tipo;
    db::Eventos::Evento anterior;

    void operator()(db::Table& t) const
    {
        if (g_guardas > 0) {
            switch (tipo) {
            case Tipo::GravarUsuario:
                if (!administraUsuarios() && mudaAlemDaSenha(t))
                    recusar(SomenteNivel10);
                if (t.state() == db::Estado::Insercao && t.campo(campos::Security::Senha).asString().isEmpty())
                    recusar(NovoUsuarioSemSenha);
                break;
            case Tipo::GravarNivel:
            case Tipo::Alterar:
                if (!administraUsuarios())
                    recusar(SomenteNivel10);
                break;
            }
        }
        if (anterior)
            anterior(t);
    }
};

void instalar(db::Eventos::Evento& evento, Guarda::Tipo tipo)
{
    // Once per table object: the guard stays and acts while a form is open.
    if (evento.target<Guarda>())
        return;
    evento = Guarda{tipo, std::move(evento)};
}

} // namespace

GuardaUsuarios::GuardaUsuarios(TdmDados& dm)
{
    db::Eventos& usuarios = dm.TblSeguranca->eventos();
    instalar(usuarios.beforePost, Guarda::Tipo::GravarUsuario);
    instalar(usuarios.beforeInsert, Guarda::Tipo::Alterar);
    instalar(usuarios.beforeDelete, Guarda::Tipo::Alterar);
    db::Eventos& niveis = dm.TblAcesso->eventos();
    instalar(niveis.beforePost, Guarda::Tipo::GravarNivel);
    instalar(niveis.beforeInsert, Guarda::Tipo::Alterar);
    instalar(niveis.beforeDelete, Guarda::Tipo::Alterar);
    ++g_guardas;
}

GuardaUsuarios::~GuardaUsuarios()
{
    --g_guardas;
}

} // namespace configuracoes
