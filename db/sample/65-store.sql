-- Pictures and documents. The regular patient, 100, has 200 of them in four folders; three hundred others have a
-- radiograph, a photograph and a consent each, and those of more than four years ago are archived. All of them copy the three files beside this script. Their keys begin
-- above 200,000, clear of those that the tests choose for rows of their own.
execute block as
declare skipped bigint;
begin
    skipped = gen_id(c_imatges, 200000);
    skipped = gen_id(c_documents, 200000);
    skipped = gen_id(c_imatges_miniatures, 200000);
end;

execute block as
declare arrel integer;
begin
    insert into imatges_miniatures (pacregistre, pare, tipus, claregistre, imgnom)
    values (100, 0, -1, -2, '.') returning minregistre into arrel;
    insert into imatges_miniatures (pacregistre, pare, tipus, claregistre, imgnom) values (100, :arrel, -1, -2, 'Radiografías');
    insert into imatges_miniatures (pacregistre, pare, tipus, claregistre, imgnom) values (100, :arrel, -1, -2, 'Fotografías');
    insert into imatges_miniatures (pacregistre, pare, tipus, claregistre, imgnom)
    values (100, :arrel, -1, -2, 'Consentimientos');
    insert into imatges_miniatures (pacregistre, pare, tipus, claregistre, imgnom) values (100, :arrel, -1, -2, 'Ortodoncia');
end;

insert into imatges (imgregistre, pacregistre, imagen, claregistre)
values (gen_id(c_imatges, 1), 100, load_file('store/radiografia.jpg'), 0);
insert into imatges_miniatures (pacregistre, pare, tipus, imgregistre, claregistre, imgnom, imgdata, miniatura)
select 100, minregistre, 0, gen_id(c_imatges, 0), 0, 'Panorámica inicial', current_date - 1500,
       load_file('store/radiografia-miniatura.jpg')
from imatges_miniatures where pacregistre = 100 and imgnom = 'Radiografías';

insert into imatges (imgregistre, pacregistre, imagen, claregistre)
values (gen_id(c_imatges, 1), 100, load_file('store/foto.jpg'), 0);
insert into imatges_miniatures (pacregistre, pare, tipus, imgregistre, claregistre, imgnom, imgdata, miniatura)
select 100, minregistre, 0, gen_id(c_imatges, 0), 0, 'Sonrisa inicial', current_date - 1500,
       load_file('store/foto-miniatura.jpg')
from imatges_miniatures where pacregistre = 100 and imgnom = 'Fotografías';

insert into documents (docregistre, document) values (gen_id(c_documents, 1), load_file('store/consentimiento.pdf'));
insert into imatges_miniatures (pacregistre, pare, tipus, docregistre, claregistre, imgnom, imgdata, miniatura)
select 100, minregistre, 1, gen_id(c_documents, 0), -1, 'Consentimiento ortodoncia.pdf', current_date - 1500,
       load_file('store/consentimiento-miniatura.jpg')
from imatges_miniatures where pacregistre = 100 and imgnom = 'Consentimientos';

execute block as
declare radiografia integer;
declare foto integer;
declare consentiment integer;
declare mini_radiografia blob sub_type binary;
declare mini_foto blob sub_type binary;
declare mini_consentiment blob sub_type binary;
declare carpeta integer;
declare pacient integer;
declare arrel integer;
declare i integer = 0;
declare clau integer;
declare dies integer;
begin
    select m.imgregistre, m.miniatura from imatges_miniatures m where m.imgnom = 'Panorámica inicial'
    into radiografia, mini_radiografia;
    select m.imgregistre, m.miniatura from imatges_miniatures m where m.imgnom = 'Sonrisa inicial'
    into foto, mini_foto;
    select m.docregistre, m.miniatura from imatges_miniatures m where m.imgnom = 'Consentimiento ortodoncia.pdf'
    into consentiment, mini_consentiment;

    -- The regular patient's other 197, spread over five years and the four folders.
    while (i < 197) do
    begin
        i = i + 1;
        dies = 1800 - i * 9;
        if (mod(i, 4) = 3) then
        begin
            select minregistre from imatges_miniatures where pacregistre = 100 and imgnom = 'Consentimientos'
            into carpeta;
            clau = gen_id(c_documents, 1);
            insert into documents (docregistre, document) select :clau, document from documents where docregistre = :consentiment;
            insert into imatges_miniatures (pacregistre, pare, tipus, docregistre, claregistre, imgnom, imgdata, miniatura)
            values (100, :carpeta, 1, :clau, -1, 'Consentimiento ' || :i || '.pdf', current_date - :dies,
                    :mini_consentiment);
        end
        else
        begin
            select minregistre from imatges_miniatures
            where pacregistre = 100 and imgnom = decode(mod(:i, 4), 0, 'Radiografías', 1, 'Fotografías', 'Ortodoncia')
            into carpeta;
            clau = gen_id(c_imatges, 1);
            insert into imatges (imgregistre, pacregistre, imagen, imgdata, imgdescripcio, claregistre)
            select :clau, 100, imagen, current_date - :dies, null, 0 from imatges
            where imgregistre = iif(mod(:i, 4) = 1, :foto, :radiografia);
            insert into imatges_miniatures (pacregistre, pare, tipus, imgregistre, claregistre, imgnom, imgdata, miniatura)
            values (100, :carpeta, 0, :clau, 0, iif(mod(:i, 4) = 1, 'Fotografía ', 'Radiografía ') || :i,
                    current_date - :dies, iif(mod(:i, 4) = 1, :mini_foto, :mini_radiografia));
        end
    end

    for select first 300 pacregistre from s_pacients where pachistorian > 0 and pacregistre <> 100
        and mod(pacregistre, 3) = 2 order by pacregistre into pacient do
    begin
        insert into imatges_miniatures (pacregistre, pare, tipus, claregistre, imgnom)
        values (:pacient, 0, -1, -2, '.') returning minregistre into arrel;
        dies = mod(pacient * 37, 1500);
        clau = gen_id(c_imatges, 1);
        insert into imatges (imgregistre, pacregistre, imagen, claregistre)
        select :clau, :pacient, imagen, 0 from imatges where imgregistre = :radiografia;
        insert into imatges_miniatures (pacregistre, pare, tipus, imgregistre, claregistre, imgnom, imgdata, miniatura)
        values (:pacient, :arrel, 0, :clau, 0, 'Panorámica', current_date - :dies, :mini_radiografia);
        clau = gen_id(c_imatges, 1);
        insert into imatges (imgregistre, pacregistre, imagen, claregistre)
        select :clau, :pacient, imagen, 0 from imatges where imgregistre = :foto;
        insert into imatges_miniatures (pacregistre, pare, tipus, imgregistre, claregistre, imgnom, imgdata, miniatura)
        values (:pacient, :arrel, 0, :clau, 0, 'Sonrisa', current_date - :dies, :mini_foto);
        clau = gen_id(c_documents, 1);
        insert into documents (docregistre, document) select :clau, document from documents where docregistre = :consentiment;
        insert into imatges_miniatures (pacregistre, pare, tipus, docregistre, claregistre, imgnom, imgdata, miniatura)
        values (:pacient, :arrel, 1, :clau, -1, 'Consentimiento.pdf', current_date - :dies, :mini_consentiment);
    end
end;

-- Whatever is more than four years old was moved to the archive of old pictures and documents: setup moves the
-- content of the items marked here once the archive exists, and the items keep their thumbnails.
update imatges_miniatures set historic = 1, historic_usr = 0
where tipus >= 0 and imgdata < dateadd(-4 year to current_date);
-- They were moved a month ago.
update imatges_miniatures set historic_data = current_date - 30 where historic = 1;
