#include "billing/motor/registro_bancos.h"

#include "billing/motor/banco_base.h"
#include "billing/motor/rotinas.h"

#include <algorithm>
#include <vector>

namespace {

// Banks put in front by tests; empty in the program.
std::vector<const TBancoBase*>& temporarios()
{
    static std::vector<const TBancoBase*> lista;
    return lista;
}

} // namespace

const TBancoBase* ProcurarBanco(QStringView codigo)
{
    const auto& tmp = temporarios();
    for (auto it = tmp.rbegin(); it != tmp.rend(); ++it)
        if ((*it)->Codigo() == codigo)
            return *it;
    if (codigo.size() != 3)
        return nullptr;
    for (const EntradaBanco& e : TabelaBancos())
        if (codigo == QLatin1StringView(e.codigo))
            return &e.instancia();
    return nullptr;
}

QString CodigoBancoFormatado(QStringView codigo)
{
    return FormatarCampo(codigo, 3, false, u'0');
}

QStringList BancosRegistrados()
{
    QStringList r;
    for (const EntradaBanco& e : TabelaBancos())
        r << QString::fromLatin1(e.codigo);
    std::sort(r.begin(), r.end());
    return r;
}

RegistroTemporarioBanco::RegistroTemporarioBanco(const TBancoBase& banco) : m_banco(&banco)
{
    temporarios().push_back(m_banco);
}

RegistroTemporarioBanco::~RegistroTemporarioBanco()
{
    auto& tmp = temporarios();
    tmp.erase(std::find(tmp.begin(), tmp.end(), m_banco));
}
