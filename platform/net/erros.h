// The Portuguese description of a libcurl failure, as the clerk reads it.
#pragma once

#include <QtCore/QString>

namespace rede {

// `codigo` is a CURLcode; `servidor` names the server ("host" or "host:port").
QString descreverErro(int codigo, const QString& servidor);

// The text for an HTTP status of 400 and above.
QString descreverStatusHttp(long status, const QString& servidor);

} // namespace rede
