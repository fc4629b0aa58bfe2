// What the page's storage shares among its keepers: the progress of the
// path and the class view's reading.

// Every copy of the page opened from disk shares one storage in Chromium:
// a key of this copy's own, by its build's moment, which no other build
// shares, for what it keeps beside what it cannot read under chave.
export const chave_desta_copia = (chave) => `${chave}@${document.getElementById("molde")?.dataset.epoca ?? ""}`;

// Whether the error e says that the storage is full, as each engine names
// it, rather than refused.
export const armazem_cheio = (e) => e instanceof DOMException && ["QuotaExceededError", "NS_ERROR_DOM_QUOTA_REACHED"].includes(e.name);
