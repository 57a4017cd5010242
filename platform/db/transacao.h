// A transaction level for a block of code: confirmar() commits it (or releases
// its savepoint when nested); leaving the block without confirmar() rolls it
// back, so a multi-row operation that throws half-way writes nothing.
//
//   db::Transacao t(banco);
//   ... posts and statements ...
//   t.confirmar();
#pragma once

#include "platform/db/database.h"

namespace db {

class Transacao {
public:
    explicit Transacao(Database& banco) : m_banco(banco) { banco.iniciarTransacao(); }
    ~Transacao()
    {
        if (!m_fechada) {
            try {
                m_banco.desfazerTransacao();
            } catch (...) {
                // A destructor must not throw; the server drops what a refused rollback leaves.
            }
        }
    }
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void confirmar()
    {
        m_fechada = true;
        m_banco.confirmarTransacao();
    }
    void desfazer()
    {
        m_fechada = true;
        m_banco.desfazerTransacao();
    }

private:
    Database& m_banco;
    bool m_fechada = false;
};

} // namespace db
