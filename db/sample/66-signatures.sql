-- Signature requests: one for each of 300 patients, 10,000 in all on the large sample, in every state: those signed,
-- refused or removed sent over the sample's years, the others over the last months. Each has a PDF of its own, a page that says what it is, and the patient as its first signer; a budget
-- or a report is signed by its professional too. The signed consents are recorded on their patients.
execute block as
declare total integer;
declare n integer = 0;
declare doc integer;
declare estat smallint;
declare sent timestamp;
declare title varchar(150);
declare pdf blob sub_type binary;
begin
    total = iif(sample_size() > 1000, 10000, 300);
    for select p.pacregistre, p.pachistorian, p.pacnomcomplert, coalesce(nullif(trim(p.pacnif), ''), '00000000T') nif
        from s_pacients p
        where p.pachistorian > 0 and p.pacregistre <> 100
        order by mod(p.pacregistre * 7919, 1000003), p.pacregistre
        as cursor c
    do begin
        if (n >= total) then
            leave;
        n = n + 1;
        doc = gen_id(c_documents, 1);
        estat = decode(mod(n, 8), 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 2);
        sent = dateadd(-(mod(n * 37, iif(estat in (2, 3, 4), iif(sample_size() > 10000, 3650, 730), 240) * 24) + 1)
                       hour to cast(current_date as timestamp));
        title = decode(mod(n, 3), 0, 'Firma eléctronica Consentimiento',
                       1, 'Ppto. ' || extract(year from sent) || '/' || lpad(n, 5, '0'),
                       'Informe clínico');
        pdf = '%PDF-1.4' || ascii_char(10)
              || '1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj' || ascii_char(10)
              || '2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>> endobj' || ascii_char(10)
              || '3 0 obj <</Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R '
              || '/Resources <</Font <</F1 <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>>>>>>>> endobj'
              || ascii_char(10) || '4 0 obj <</Length 44>> stream' || ascii_char(10)
              || 'BT /F1 14 Tf 72 760 Td (' || decode(mod(n, 3), 0, 'Consentimiento', 1, 'Presupuesto', 'Informe')
              || ') Tj ET' || ascii_char(10) || 'endstream endobj' || ascii_char(10)
              || 'trailer <</Root 1 0 R /Size 5>>' || ascii_char(10) || '%%EOF' || ascii_char(10);
        insert into documents (docregistre, document) values (:doc, :pdf);
        insert into s_se_documents (sdoregistre, docregistre, pacregistre, sedregistre, enviat_usr, enviat_data,
                                    signatures, document, estat, hash, error, signat, signat_data_descarrega, refusat,
                                    refusat_data_descarrega)
        values (:doc, :doc, :c.pacregistre, 1, 0, :sent, iif(mod(:n, 3) = 0, 1, 2), :title, :estat,
                iif(:estat = 5, null, 'HASH-' || :doc),
                iif(:estat = 5, 'El servicio de firma electrónica no ha respondido.', null),
                iif(:estat = 2, 1, 0), iif(:estat = 2, dateadd(2 day to :sent), null),
                iif(:estat = 3, 1, 0), iif(:estat = 3, dateadd(1 day to :sent), null));
        insert into s_se_signants (sdoregistre, signant, tipus, id, nom, document, numero, pos_x, pos_y, size_x, size_y)
        values (:doc, 1, 'Paciente', 'H-' || :c.pachistorian, :c.pacnomcomplert, 'NIF', :c.nif, 10, 240, 75, 20);
        if (mod(n, 3) <> 0) then
            insert into s_se_signants (sdoregistre, signant, tipus, id, nom, document, numero, pos_x, pos_y, size_x,
                                       size_y)
            select first 1 :doc, 2, 'Doctor', 'P-' || trim(prfcodi), prfnomcomplert, 'DNI', coalesce(dni, ''), 105,
                   240, 75, 20
            from s_professionals where prfregistre > 0 order by prfregistre;
        else if (estat in (1, 2)) then
            update s_pacients set paclopd = '1', sdoregistre = :doc where pacregistre = :c.pacregistre;
    end
end;
