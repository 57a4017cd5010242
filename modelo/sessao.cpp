#include "modelo/sessao.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/os/relogio.h"

int NivelUsuario = 0;
bool SomenteLeitura = false;
int CodigoUsuario = 0;
QString NomeUsuario;

namespace sessao {

void entrar(const Usuario& usuario)
{
    NivelUsuario = usuario.nivel;
    SomenteLeitura = usuario.somenteLeitura;
    CodigoUsuario = usuario.codigo;
    NomeUsuario = usuario.nome;
}

void logoff()
{
    NivelUsuario = 0;
}

void limpar()
{
    NivelUsuario = 0;
    SomenteLeitura = false;
    CodigoUsuario = 0;
    NomeUsuario.clear();
}

std::optional<LinhaSeguranca> usuarioLogado(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT codigo, usuario, impressao, exclusivo FROM security WHERE codigo = ?"));
    if (const db::DefTabela* def = esquema::porTabela(campos::Security::TABELA))
        q.setTipos(*def);
    q.addBindValue(CodigoUsuario);
    q.open();
    if (q.eof())
        return std::nullopt;
    LinhaSeguranca l;
    l.codigo = q.campo(campos::Security::Codigo).asInteger();
    l.usuario = q.campo(campos::Security::Usuario).asString();
    l.impressao = q.campo(campos::Security::Impressao).asBoolean();
    l.exclusivo = q.campo(campos::Security::Exclusivo).asBoolean();
    return l;
}

bool impressaoRestrita(db::Database& banco)
{
    const auto l = usuarioLogado(banco);
    return l && l->impressao;
}

std::optional<int> corretorExclusivo(db::Database& banco)
{
    const auto l = usuarioLogado(banco);
    if (!l || !l->exclusivo)
        return std::nullopt;
    const QVariant codigo =
        banco.valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = ? ORDER BY codigo"), {l->usuario});
    if (!codigo.isValid() || codigo.isNull())
        return std::nullopt;
    return codigo.toInt();
}

} // namespace sessao

void Abortar()
{
    db::abortar();
}

QTime Hora()
{
    return relogio::hora();
}
