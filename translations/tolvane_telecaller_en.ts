<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AuthProvider</name>
    <message>
        <source>Unreadable sign-in answer: &quot;user&quot; should be an object but is missing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuthService</name>
    <message>
        <source>Login failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Backend</name>
    <message>
        <source>No backend is configured: set apiBaseUrl under [backend] in ~/.config/Tolvane/telecaller.conf or /etc/xdg/Tolvane/telecaller.conf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend address must start with &quot;https://&quot;, but it is &quot;%1&quot; (setting backend/apiBaseUrl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend address &quot;%1&quot; is not a valid address (setting backend/apiBaseUrl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No PEM certificate could be read from &quot;%1&quot; (setting backend/extraCaCertificates)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 must be a positive number (setting backend/%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request cannot be sent: its %1 header holds a line break</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackendAnswer</name>
    <message>
        <source>The backend&apos;s answer is not JSON: %1 at offset %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend&apos;s answer is empty, not JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend&apos;s answer is not one JSON value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unreadable answer from the backend: it should be a JSON object but is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>answer from the backend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend&apos;s answer is not valid UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend&apos;s answer is not valid US-ASCII text: byte 0x%1 at %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CurlMulti</name>
    <message>
        <source>Could not reach the backend: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CurlTransfer</name>
    <message>
        <source>%1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not reach the backend: the HTTP library did not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not reach the backend: the HTTP library refused a setting: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend&apos;s answer is not valid HTTP: two different Content-Length values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend&apos;s answer is larger than the limit of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend sent nothing for %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend did not finish its answer within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not reach the backend: TLS handshake failed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend closed the connection before its answer was complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backend&apos;s answer is not valid HTTP: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not reach the backend: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JsonRecordReader</name>
    <message>
        <source>lead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>work location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sign-in answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>location user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loan type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unreadable %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 should be %2 but is %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neither %1 nor %2 holds a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>element %1 of %2 should be an object but is %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyringCredentialStore</name>
    <message>
        <source>The system keyring did not answer within %1 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not %1 the entry “%2” in the system keyring: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeadActionsService</name>
    <message>
        <source>Failed to load work locations: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No locations data in response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error fetching work locations: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to reassign to supervisor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to reassign to senior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to reassign for field visit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to mark as lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to mark as converted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to add to follow-up</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeadService</name>
    <message>
        <source>Failed to fetch leads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to fetch lead</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoanTypesService</name>
    <message>
        <source>Failed to load loan types</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionExpiredError</name>
    <message>
        <source>Session expired. Please login again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StorageService</name>
    <message>
        <source>Could not write the session file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored user record is not JSON: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored user record should be an object but is an array</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserService</name>
    <message>
        <source>Failed to fetch user profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to change password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
