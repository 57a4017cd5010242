// The registry of bank-rule classes: bank code -> the one instance of its class.
//
// Registering a bank: its unit is boleto/banks/bancoNNN.cpp (NNN the three-digit
// code) and ends with
//
//     NIVO_REGISTRAR_BANCO(001, TBanco001)
//
// and has its line in the table of the banks (boleto/banks/tabela_bancos.cpp),
// whose line without the unit's registration fails to link. The class's
// constructor passes the same code to TBancoBase; the engine's tests check that
// every registered class answers to its own code and that every bank unit has
// its line.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <span>

class TBancoBase;

// One line of the table of the banks: the code and the unit's registration.
struct EntradaBanco {
    const char* codigo;
    const TBancoBase& (*instancia)();
};
// The table of the banks, in boleto/banks/tabela_bancos.cpp.
std::span<const EntradaBanco> TabelaBancos();

// The class registered under exactly these three characters, or nullptr. No
// formatting is applied: callers format the code first (CodigoBancoFormatado),
// except the return reader, which passes the three characters of the file.
const TBancoBase* ProcurarBanco(QStringView codigo);

// The code through FormatarCampo (3, right-aligned, "0"): "1" -> "001", "" -> "000".
QString CodigoBancoFormatado(QStringView codigo);

// The codes of the registered classes, in ascending order.
QStringList BancosRegistrados();

// For tests: puts `banco` under its own code for the lifetime of this object,
// in front of a registered class of the same code (if any).
class RegistroTemporarioBanco {
public:
    explicit RegistroTemporarioBanco(const TBancoBase& banco);
    ~RegistroTemporarioBanco();
    RegistroTemporarioBanco(const RegistroTemporarioBanco&) = delete;
    RegistroTemporarioBanco& operator=(const RegistroTemporarioBanco&) = delete;

private:
    const TBancoBase* m_banco;
};

#define NIVO_REGISTRAR_BANCO(codigo, Classe)                                                                           \
    const TBancoBase& nivoBanco##codigo()                                                                              \
    {                                                                                                                  \
        static const Classe instancia;                                                                                 \
        return instancia;                                                                                              \
    }
